/*
 * Marks the log as running the caller's code while the guard stands, restoring the earlier state
 * afterwards so guards nest.
 */
#include <vq/model/core/CallerCode.hpp>

namespace rq::zero::internal {

CallerCode::CallerCode(ModelGroup& group) noexcept
    : m_watch(&group, ChangeScope::Watching()),
      m_log(group.log()),
      m_wasInCallerCode(m_log.enterCallerCode()) {}

CallerCode::~CallerCode() {
    m_log.leaveCallerCode(m_wasInCallerCode);
}

} // namespace rq::zero::internal
