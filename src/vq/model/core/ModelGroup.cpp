/*
 * Keeps a group's models under distinct names and closes those that have lost their last handle. A
 * close that comes too early is only noted in a flag, which `release` and `leaveCallerCode` test
 * to call again.
 */
#include <vq/model/core/ModelGroup.hpp>

#include <algorithm>

namespace rq::zero::internal {

void ModelGroup::add(Model::Impl& model) {
    if (find(model.getName()))
        refuse<rq0::messages::DuplicateModelName>(model.getName());
    m_models.push_back(&model);
}

Model::Impl* ModelGroup::find(std::u16string const& name) const noexcept {
    auto const found = std::ranges::find(m_models, name, &Model::Impl::getName);
    return found == m_models.end() ? nullptr : *found;
}

void ModelGroup::closeAbandonedModels() noexcept {
    m_hasAbandonedModels = m_log.isInScope() || m_log.isInCallerCode() || m_holds > 0 || m_isClosingModels;
    if (m_hasAbandonedModels)
        return;

    // Closing the last member may drop the last other reference to this group, which the code
    // below still uses.
    auto const self = shared_from_this();
    m_isClosingModels = true;
    // Closing one model releases its observers, and they may hold the last handle of another.
    for (auto member = m_models.begin(); member != m_models.end();) {
        Model::Impl& model = **member;
        if (model.isAbandoned()) {
            m_models.erase(member);
            model.close(m_models);
            // Starts over, since `erase` invalidates the iterator and the close may have left an
            // earlier member abandoned.
            member = m_models.begin();
        } else {
            ++member;
        }
    }
    m_isClosingModels = false;
}

} // namespace rq::zero::internal
