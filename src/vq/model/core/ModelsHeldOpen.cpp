#include <vq/model/core/ModelsHeldOpen.hpp>

#include <algorithm>

namespace rq::zero::internal {

void ModelsHeldOpen::addOther(ModelGroup* group) {
    if (!group)
        return;
    if (!m_group) {
        m_group = group;
    } else {
        if (!m_others)
            m_others = new std::vector<ModelGroup*>;
        if (std::ranges::find(*m_others, group) != m_others->end())
            return;
        m_others->push_back(group);
    }
    group->hold();
}

void ModelsHeldOpen::releaseOthers() noexcept {
    // A group that closes a model may release an observer that held the last handle to another, which the
    // groups still held keep open until their turn.
    for (ModelGroup* const other : *m_others)
        other->release();
    delete m_others;
}

} // namespace rq::zero::internal
