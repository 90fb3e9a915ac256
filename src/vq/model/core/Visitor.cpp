/*
 * Maps an element to a handler slot by its class.
 */
#include <vq/model/core/Visitor.hpp>
#include <vq/model/meta/Class.hpp>

namespace rq::zero {

void VisitorBase::assignSlot(meta::Class const& metaClass, std::size_t slot) {
    m_entries.push_back({metaClass, slot});
}

std::optional<std::size_t> VisitorBase::findSlot(ModelElement const& element) const noexcept {
    if (element.isNull())
        return std::nullopt;
    // Classes are climbed outside and entries scanned inside, so a nearer class wins over an entry
    // that was assigned earlier.
    for (meta::Class level = element.core()->getMetaClass(); level; level = level.get()->getSuperclass())
        for (Entry const& entry : m_entries)
            if (entry.metaClass == level)
                return entry.slot;
    return std::nullopt;
}

} // namespace rq::zero
