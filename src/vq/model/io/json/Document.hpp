#pragma once

#include <vq/model/io/json/Node.hpp>

#include <forward_list>
#include <string>
#include <string_view>
#include <vector>

namespace rq::zero::io::json {

/// A well-formed JSON text, as nodes that point into it. The text must outlive the document.
class Document {
public:
    /// Raises `InvalidJSON`.
    explicit Document(std::string_view text);
    Document(Document const&) = delete;
    Document& operator=(Document const&) = delete;

    Node const& root() const noexcept { return m_nodes.front(); }
    std::size_t countObjects() const noexcept { return m_objectCount; }

    /// Raises `InvalidJSON` with the place of the fault.
    [[noreturn]] void report(Fault const& fault) const;

private:
    class Handler;

    std::size_t offsetOf(Node const& node) const;
    [[noreturn]] void reportAt(std::size_t offset, std::string const& reason) const;

    std::string_view m_text;
    std::vector<Node> m_nodes;
    std::forward_list<std::string> m_unescaped; ///< The strings that the text does not spell as they are.
    std::size_t m_objectCount = 0;
};

} // namespace rq::zero::io::json
