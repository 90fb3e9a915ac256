#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace irgen {

using Names = std::map<std::string, std::string, std::less<>>;

/// `snippet` with each `${name}` replaced. An unknown name raises `std::logic_error`.
///
/// The line break that opens a raw string is dropped. A placeholder alone on its line stands for whole lines,
/// or for none.
std::string fill(std::string_view snippet, Names const& names);

/// `names`, with `more` added to them or taking their place.
Names with(Names const& names, Names more);

} // namespace irgen
