/*
 * Ends a transaction in a fixed order: the check comes first, so no observer hears of a commit
 * that is refused.
 */
#include <vq/model/core/ModelObserver.hpp>
#include <vq/model/core/Transaction.hpp>

namespace rq::zero {

void Transaction::commit(boost::optional<Value> const& result) {
    m_scope.checkCanCommit();
    m_model->notify([&](ModelObserver& observer) { observer.onCommitted(result); });
    m_scope.commit();
}

void Transaction::commit() {
    commit(boost::none);
}

} // namespace rq::zero
