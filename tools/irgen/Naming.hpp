#pragma once

#include "Snippet.hpp"

#include <vq/ir/meta/Member.hpp>

#include <string>
#include <vector>

/// What the rows of the table are called in C++, as the names that snippets use.
namespace irgen {

namespace table = VQ::ir::metamodel;
using table::Member;

/// All rows of one kind.
template <class Kind>
std::vector<Member> all() {
    std::vector<Member> members = Member::all();
    std::erase_if(members, [](Member member) { return !member.is<Kind>(); });
    return members;
}

bool holdsElements(Member property);

/// Type, Scoped (from inside `VQ::ir`), namespace, path, number, doc; and for a class Base, BaseLevel.
Names namesOfType(Member type);

/// Those of the owner, and name, Name, T, Parameter, Result, number, doc; for a property also index, default,
/// opposite and so on, where it has them.
Names namesOfFeature(Member feature);

/// `snippet` filled in for each of `members`.
std::string forEach(std::vector<Member> const& members, std::string_view snippet);

/// `text` as a documentation comment, or nothing.
std::string comment(std::string_view text, std::string_view indent);

} // namespace irgen
