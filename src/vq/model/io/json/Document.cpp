/*
 * Turns a JSON text into the flat array of nodes that the reader walks, and faults into a line and
 * a column. The constructor runs Boost.JSON's event parser over the whole text in one call, and
 * the handler appends one node for each key, scalar, array or object. A node's text points into
 * the input where it can, and otherwise into strings that the document owns. Offsets are not
 * stored, so reporting a fault scans the text again.
 */
#include <vq/model/io/json/Document.hpp>
#include <vq/model/io/json/Format.hpp>

// Boost.JSON is compiled here. This makes its one global object a local static, so that loading the library
// registers no destructor.
#define BOOST_JSON_WEAK_CONSTINIT
#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/src.hpp>

#include <algorithm>
#include <functional>
#include <limits>

namespace rq::zero::io::json {

using namespace rq0::messages;
using Kind = Node::Kind;

/// Turns the parser's events into nodes. Numbers are kept as text: only their property knows their type.
class Document::Handler {
    using Error = boost::json::error_code;
    using Text = boost::json::string_view;

public:
    static constexpr std::size_t max_array_size = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t max_object_size = max_array_size;
    static constexpr std::size_t max_key_size = max_array_size;
    static constexpr std::size_t max_string_size = max_array_size;

    explicit Handler(Document& document) : m_document(document), m_nodes(document.m_nodes) {}

    bool on_document_begin(Error&) { return true; }
    bool on_document_end(Error&) { return true; }
    bool on_comment_part(Text, Error&) { return true; }
    bool on_comment(Text, Error&) { return true; }

    bool on_array_begin(Error&) { return open(Kind::ARRAY); }
    bool on_array_end(std::size_t, Error&) { return close(); }
    bool on_object_begin(Error&) { return open(Kind::OBJECT); }
    bool on_object_end(std::size_t, Error&) { return close(); }

    bool on_key_part(Text part, std::size_t, Error&) { return gather(part); }
    bool on_key(Text last, std::size_t, Error&) { return add(Kind::KEY, keep(last)); }
    bool on_string_part(Text part, std::size_t, Error&) { return gather(part); }
    bool on_string(Text last, std::size_t, Error&) { return add(Kind::STRING, keep(last)); }

    bool on_number_part(Text part, Error&) { return gather(part); }
    // The parsed value is dropped, so a number reaches its reader with the digits that the text
    // gives it.
    bool on_int64(std::int64_t, Text last, Error&) { return add(Kind::NUMBER, keep(last)); }
    bool on_uint64(std::uint64_t, Text last, Error&) { return add(Kind::NUMBER, keep(last)); }
    bool on_double(double, Text last, Error&) { return add(Kind::NUMBER, keep(last)); }

    bool on_bool(bool value, Error&) { return add(Kind::BOOLEAN, value ? "true" : "false"); }
    bool on_null(Error&) { return add(Kind::NOTHING, {}); }

private:
    bool add(Kind kind, std::string_view text) {
        m_nodes.emplace_back(kind, text);
        return true;
    }

    bool open(Kind kind) {
        m_document.m_objectCount += kind == Kind::OBJECT ? 1 : 0;
        // An index and not a pointer, since the array of nodes may move as it grows.
        m_open.push_back(m_nodes.size());
        return add(kind, {});
    }

    bool close() {
        // In {"a":[1,2]} the array has index 2 among 5 nodes, so it closes with 5 - 2 - 1 = 2
        // nodes inside, and the object with 5 - 0 - 1 = 4.
        m_nodes[m_open.back()].close(m_nodes.size() - m_open.back() - 1);
        m_open.pop_back();
        return true;
    }

    bool gather(std::string_view part) {
        m_parts += part;
        return true;
    }

    /// The whole of what ends in `last`, in memory that lasts. The parser undoes escapes in a buffer.
    std::string_view keep(std::string_view last) {
        std::string_view const text = m_document.m_text;
        // The text may lie in the parser's own buffer, and the built-in comparison promises no
        // order between pointers into unrelated memory.
        std::less<> const isBefore;
        if (m_parts.empty() && !isBefore(last.data(), text.data()) &&
            isBefore(last.data(), text.data() + text.size()))
            return last;
        gather(last);
        // A list does not move its strings when it grows, so the views in earlier nodes stay
        // valid. The exchange empties the parts for the next string.
        return m_document.m_unescaped.emplace_front(std::exchange(m_parts, {}));
    }

    Document& m_document;
    std::vector<Node>& m_nodes;
    std::vector<std::size_t> m_open;
    std::string m_parts;
};

Document::Document(std::string_view text) : m_text(text) {
    constexpr std::size_t usualBytesPerNode = 12;
    m_nodes.reserve(text.size() / usualBytesPerNode);

    // An element takes an object and an array. The innermost may hold a list of proxies with model names.
    boost::json::parse_options options;
    options.max_depth = 2 * maxNesting + 3;
    boost::json::basic_parser<Handler> parser(options, *this);
    boost::json::error_code error;
    std::size_t const offset = parser.write_some(false, text.empty() ? "" : text.data(), text.size(), error);

    if (error == boost::json::error::too_deep)
        reportAt(offset, NestedTooDeeply(maxNesting).format());
    // The parser stops after one complete value without an error, so whatever follows shows only
    // in the offset.
    if (!error && offset != text.size())
        error = boost::json::error::extra_data;
    if (error)
        reportAt(offset, MalformedJSON(error.message()).format());
}

void Document::report(Fault const& fault) const {
    reportAt(offsetOf(*fault.node), fault.reason);
}

/// The parser does not tell where its events are, so this steps over the nodes before `node` once more.
std::size_t Document::offsetOf(Node const& node) const {
    // Closing brackets have no node, so they are skipped like separators, while an opening one is
    // where its node stands.
    constexpr std::string_view between = " \t\r\n,:]}";
    std::size_t offset = m_text.find_first_not_of(between);
    for (Node const* passed = m_nodes.data(); passed != &node; ++passed) {
        if (passed->is(Kind::STRING) || passed->is(Kind::KEY)) {
            // A backslash takes the next byte with it, so an escaped quote does not end the
            // string.
            for (++offset; m_text[offset] != '"'; ++offset)
                offset += m_text[offset] == '\\' ? 1 : 0;
        } else if (!passed->is(Kind::ARRAY) && !passed->is(Kind::OBJECT)) {
            offset = m_text.find_first_of(between, offset);
        }
        offset = m_text.find_first_not_of(between, offset + 1);
    }
    return offset;
}

void Document::reportAt(std::size_t offset, std::string const& reason) const {
    std::string_view const before = m_text.substr(0, offset);
    // Without a line break rfind gives npos, and adding 1 wraps that to 0, the start of the text.
    std::string_view const line = before.substr(before.rfind('\n') + 1);
    // UTF-8 continuation bytes are not counted, so the column is in characters: after two letters
    // of two bytes each it is 3.
    auto const startsCharacter = [](char byte) { return (byte & 0xC0) != 0x80; };
    refuse<InvalidJSON>(std::ranges::count(before, '\n') + 1,
                        std::ranges::count_if(line, startsCharacter) + 1, reason);
}

} // namespace rq::zero::io::json
