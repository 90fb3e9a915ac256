#pragma once

#include <vq/base/BaseMsgID.hpp>
#include <vq/base/Exception.hpp>

#include <concepts>
#include <cstddef>
#include <string>

namespace rq0 {

/// A string literal as a template argument.
template <std::size_t Size>
struct Literal {
    constexpr Literal(char const (&literal)[Size]) { std::char_traits<char>::copy(text, literal, Size); }

    constexpr std::size_t count(char wanted) const {
        std::size_t found = 0;
        for (char const character : text)
            found += character == wanted ? 1 : 0;
        return found;
    }

    char text[Size]{};
};

/// The base of a message of the catalog "rq0:messages". It takes one argument for each placeholder of `Text`.
template <Literal Key, Literal Text>
class CatalogMessage : public quarry::BaseMsgID {
public:
    template <class... Arguments>
    explicit CatalogMessage(Arguments const&... arguments)
        : BaseMsgID("rq0:messages", Key.text, Text.text, {toArgument(arguments)...}) {
        static_assert(sizeof...(Arguments) == Text.count('{'), "one argument for each placeholder");
    }

private:
    static Argument toArgument(std::u16string text) { return text; }
    static Argument toArgument(std::string text) { return text; }
    static Argument toArgument(std::integral auto number) { return static_cast<long>(number); }
};

} // namespace rq0

namespace rq::zero {

/// Throws `message` as a `plinth::core::except::Exception<Message>`.
template <class Message>
[[noreturn, gnu::cold]] void reportException(Message const& message) {
    throw plinth::core::except::Exception<Message, std::exception, void>(message);
}

/// Builds a message and throws it. Out of line, so that a check costs its caller a test and a jump.
template <class Message, class... Arguments>
[[noreturn, gnu::cold, gnu::noinline]] void refuse(Arguments const&... arguments) {
    reportException(Message(arguments...));
}

} // namespace rq::zero
