#pragma once

#include <vq/ir/Classes.hpp>

#include <memory>
#include <string>

namespace VQ::ir {

/// The symbol or function that `name` means as seen from `object`: the one in the nearest container at or
/// above it that declares the name. Null if there is none, and if `object` has no chart with a top state.
///
/// The first call for a chart stores a `LookupTable` in its `lookupTableCache`. That is an edit like any
/// other: it is a step of history, and raises if the chart is a proxy. Later edits do not refresh the cache;
/// empty it with `setLookupTableCache(nullptr)` after changing what the chart declares. An observer may
/// not edit, so its call stores nothing, and walks the whole chart if the cache is empty.
Object lookupSymbol(Object const& object, std::u16string const& name);

/// The names that each container of a chart declared when the table was made.
class LookupTable {
public:
    /// Walks the whole chart. The table does not keep the chart, since the chart may keep the table.
    explicit LookupTable(Chart const& chart);
    ~LookupTable();

    /// What `scope` itself declares as `name`: its first symbol of that name, or else its first function.
    /// Null if there is none, and for a container that the table does not know.
    Object find(Container const& scope, std::u16string const& name) const;

private:
    struct Impl;

    std::unique_ptr<Impl> m_impl;
};

} // namespace VQ::ir
