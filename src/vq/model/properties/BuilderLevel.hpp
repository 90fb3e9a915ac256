#pragma once

#include <vq/model/core/Builder.hpp>

#include <memory>
#include <type_traits>

namespace rq::zero::internal {

using ChildBuilder = std::unique_ptr<ModelElement::Builder>;

/// The base of a class's `BuilderImpl`, which holds a builder's values for the properties that this one class
/// declares. A value counts only once the builder has set the property's bit.
template <class Above>
class BuilderLevel {
public:
    using ChildBuilder = internal::ChildBuilder;

    /// What `doSetOrAdd` answers for a property that the level does not take.
    static constexpr long NOT_TAKEN = -1;

    explicit BuilderLevel(Above& above) noexcept : m_above(above) {}
    BuilderLevel(BuilderLevel const&) = delete;
    BuilderLevel& operator=(BuilderLevel const&) = delete;

    /// The level of the superclass, or at the root the builder itself.
    Above& above() const noexcept { return m_above; }

    ModelElement::Builder& builder() const noexcept {
        if constexpr (std::is_same_v<Above, ModelElement::Builder>)
            return m_above;
        else
            return m_above.builder();
    }

    bool wasGiven(unsigned long index) const noexcept { return builder().isSet(index); }

    /// Takes what is offered for `property`, and answers its index. A level hides these if it takes anything.
    long doSetOrAdd(meta::Property const& /*property*/, Value const&) { return NOT_TAKEN; }
    long doSetOrAdd(meta::Property const& /*property*/, ChildBuilder&) { return NOT_TAKEN; }

protected:
    ~BuilderLevel() = default;

    /// The index of `property` if `level` declares it, else `NO_INDEX`.
    static unsigned long ownIndex(meta::Property const& property, meta::Class const& level) {
        return property->getOwningType() == level ? property->getIndex() : meta::Property::Impl::NO_INDEX;
    }

    /// Whether the containment `property` can hold what `child` builds.
    static bool fits(meta::Property const& property, ChildBuilder const& child) {
        return child && child->getMetaClass()->isSubtypeOf(property->getType());
    }

    /// Null without a builder.
    template <class T>
    T createIfAny(ChildBuilder const& child) const {
        return child ? cast<T>(builder().createChild(*child)) : T();
    }

private:
    Above& m_above;
};

} // namespace rq::zero::internal
