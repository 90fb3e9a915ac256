// The derived properties of a chart.

#include <vq/ir/Classes.hpp>

namespace VQ::ir {

std::u16string Chart::Impl::getName() const {
    State const top = getTopVirtualState();
    // A chart stores no name of its own. Without a top state it reads as empty, whereas `setName`
    // refuses.
    return top ? top->getName() : u"";
}

void Chart::Impl::setName(std::u16string const& value) {
    // Comes first, so its refusal takes precedence over `ChartWithoutTopState`.
    checkModifiable();
    State const top = getTopVirtualState();
    if (!top)
        rq::zero::refuse<rq0::messages::ChartWithoutTopState>();
    top->setName(value);
}

ActionLanguage Chart::Impl::getActionLanguage() const {
    State const top = getTopVirtualState();
    // `C` is the answer when there is no top state to ask.
    return top ? top->getActionLanguage() : ActionLanguage::C;
}

LookupTable const* Chart::Impl::getLookupTable() const {
    return getLookupTableCache().get();
}

void Chart::Impl::aboutToDestroy() {
    setLookupTableCache(nullptr);
}

} // namespace VQ::ir
