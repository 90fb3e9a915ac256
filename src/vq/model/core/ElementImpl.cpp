/*
 * Tests an element's class, and deletes the element once its count reaches zero.
 */
#include <vq/model/core/ElementImpl.hpp>
#include <vq/model/meta/Class.hpp>

namespace rq::zero {

bool ElementImpl::isInstanceOf(meta::Type const& type) const noexcept {
    return m_class->get()->isSubtypeOf(type);
}

void ElementImpl::deleteSelf() const noexcept {
    // Must precede `delete`, as destructors may still pass handles around.
    m_count = REFCOUNT_DELETING;
    delete this;
}

} // namespace rq::zero
