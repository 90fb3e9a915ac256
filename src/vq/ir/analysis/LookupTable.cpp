#include <vq/ir/analysis/Contents.hpp>
#include <vq/ir/analysis/HierarchyQueries.hpp>
#include <vq/ir/analysis/LookupTable.hpp>

#include <unordered_map>

namespace VQ::ir {

using rq::zero::cast;

struct LookupTable::Impl {
    using Names = std::unordered_map<std::u16string, Object>;

    /// Enters `container` and all that lies below it.
    void addScopes(Container const& container) {
        for (Symbol const& symbol : detail::symbolsOf(container))
            scopes[container].try_emplace(symbol->getName(), symbol);
        for (Container const& child : detail::childrenOf(container)) {
            if (cast<Function>(child))
                scopes[container].try_emplace(child->getName(), child);
            addScopes(child);
        }
    }

    std::unordered_map<Container, Names> scopes; ///< Only those that declare something.
};

LookupTable::LookupTable(Chart const& chart) : m_impl(std::make_unique<Impl>()) {
    if (chart)
        m_impl->addScopes(chart->getTopVirtualState());
}

LookupTable::~LookupTable() = default;

Object LookupTable::find(Container const& scope, std::u16string const& name) const {
    auto const names = m_impl->scopes.find(scope);
    if (names == m_impl->scopes.end())
        return {};
    auto const entry = names->second.find(name);
    return entry == names->second.end() ? Object() : entry->second;
}

namespace {

std::shared_ptr<LookupTable const> tableOf(Chart const& chart) {
    if (auto const& cached = chart->getLookupTableCache())
        return cached;
    chart->checkModifiable();
    auto table = std::make_shared<LookupTable>(chart);
    // The caller's code inside an operation may look a name up, but not edit; and the table of a chart that
    // has no top state yet would hide all that is declared later.
    if (!chart->model().group().log().isInCallerCode() && chart->hasTopVirtualState())
        chart->setLookupTableCache(table);
    return table;
}

} // namespace

Object lookupSymbol(Object const& object, std::u16string const& name) {
    Chart const chart = object ? object->getChart() : Chart();
    if (!chart)
        return {};
    std::shared_ptr<LookupTable const> const table = tableOf(chart);
    for (Container scope = getRelevantContainer(object); scope; scope = scope->getParent())
        if (Object found = table->find(scope, name); !found.isNull())
            return found;
    return {};
}

} // namespace VQ::ir
