#pragma once

#include <vq/base/Messages.hpp>
#include <vq/model/core/CallerCode.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rq::zero::io::json {

/// A value or a key of a `Document`. Nodes stand in one array in the order of the text, so what an array or
/// an object holds follows it directly, and a value follows its key.
class Node {
public:
    enum class Kind : std::uint8_t { NOTHING, BOOLEAN, NUMBER, STRING, KEY, ARRAY, OBJECT };

    /// Steps over the items of an array, or over the keys of an object.
    struct Iterator {
        Node const* node;

        Node const& operator*() const noexcept { return *node; }
        void operator++() noexcept { node = (node->is(Kind::KEY) ? node->value() : *node).after(); }
        bool operator==(Iterator const&) const = default;
    };

    Node(Kind kind, std::string_view text) noexcept
        : m_text(text.data()), m_size(text.size()), m_kind(kind) {}

    bool is(Kind kind) const noexcept { return m_kind == kind; }

    /// Of a number or a Boolean as it is spelled, of a string or a key with its escapes undone.
    std::string_view text() const noexcept { return {m_text, m_size}; }

    /// Whether the text is `name`. Keys and names are short, and a loop over them costs less than calling
    /// the library's comparison.
    bool spells(std::string_view name) const noexcept {
        if (m_size != name.size())
            return false;
        for (std::size_t position = 0; position < name.size(); ++position)
            if (m_text[position] != name[position])
                return false;
        return true;
    }

    /// Of a key.
    Node const& value() const noexcept { return this[1]; }

    Iterator begin() const noexcept { return {this + 1}; }
    Iterator end() const noexcept { return {after()}; }

    /// The value of an object's member, or null.
    Node const* find(std::string_view name) const noexcept {
        for (Node const& key : *this)
            if (key.spells(name))
                return &key.value();
        return nullptr;
    }

    /// Ends an array or an object, which `count` nodes lie inside.
    void close(std::size_t count) noexcept { m_size = count; }

private:
    Node const* after() const noexcept { return this + 1 + (m_kind >= Kind::ARRAY ? m_size : 0); }

    char const* m_text;
    std::size_t m_size : 56;
    Kind m_kind : 8;
};

/// What is wrong with a node. It leaves the reader as `InvalidJSON`, which adds the line and the column.
struct Fault {
    Node const* node;
    std::string reason;
};

template <class Message, class... Arguments>
[[noreturn, gnu::cold, gnu::noinline]] void refuseAt(Node const& node, Arguments const&... arguments) {
    throw Fault{&node, Message(arguments...).format()};
}

/// Runs `action`, and lays what the framework refuses in it at the door of `node`. What comes out of the
/// caller's code, an observer's, is no fault of the text, and passes as it is.
template <class Action>
auto blaming(Node const& node, Action const& action) {
    try {
        return action();
    } catch (plinth::core::except::IMsgIDException const& refusal) {
        if (internal::CallerCode::isRaisedThere(refusal))
            throw;
        throw Fault{&node, refusal.what()};
    }
}

/// Refuses a node of another kind. `description` completes "Expected ...".
inline Node const& expect(Node const& node, Node::Kind kind, char const* description) {
    if (!node.is(kind))
        refuseAt<rq0::messages::UnexpectedJSONValue>(node, description);
    return node;
}

/// The value of a member that `object` must have.
inline Node const& require(Node const& object, std::string_view name) {
    Node const* const value = object.find(name);
    if (!value)
        refuseAt<rq0::messages::MissingJSONKey>(object, std::string(name));
    return *value;
}

} // namespace rq::zero::io::json
