#include "Snippet.hpp"

#include <stdexcept>

namespace irgen {

std::string fill(std::string_view snippet, Names const& names) {
    if (snippet.starts_with('\n'))
        snippet.remove_prefix(1);

    std::string text;
    for (std::size_t open = 0; (open = snippet.find("${")) != std::string_view::npos;) {
        std::size_t const close = snippet.find('}', open);
        std::string_view const name = snippet.substr(open + 2, close - open - 2);
        auto const entry = names.find(name);
        if (close == std::string_view::npos || entry == names.end())
            throw std::logic_error("A snippet uses the unknown name '" + std::string(name) + "'.");

        text += snippet.substr(0, open);
        snippet.remove_prefix(close + 1);
        bool const startsLine = text.empty() || text.ends_with('\n');
        text += entry->second;
        if (startsLine && snippet.starts_with('\n') && (text.empty() || text.ends_with('\n')))
            snippet.remove_prefix(1);
    }
    return text.append(snippet);
}

Names with(Names const& names, Names more) {
    more.insert(names.begin(), names.end());
    return more;
}

} // namespace irgen
