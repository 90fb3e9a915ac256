#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quarry {

/// A message before it is put into words: which one it is, and the arguments to fill in.
class BaseMsgID {
public:
    using Argument = std::variant<long, std::string, std::u16string>;

    /// `pattern` is the English text, in which `{0}` to `{9}` stand for the arguments. It is not copied.
    BaseMsgID(std::string catalog, std::string key, std::string_view pattern,
              std::vector<Argument> arguments);

    std::string const& getCatalog() const noexcept { return m_catalog; }
    std::string const& getKey() const noexcept { return m_key; }
    std::vector<Argument> const& getArguments() const noexcept { return m_arguments; }

    /// The text with its arguments filled in, as UTF-8.
    std::string format() const;

private:
    std::vector<Argument> m_arguments;
    std::string m_catalog;
    std::string m_key;
    std::string_view m_pattern;
};

} // namespace quarry
