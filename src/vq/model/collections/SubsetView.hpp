#pragma once

#include <vq/model/collections/ElementSequenceBase.hpp>

#include <functional>
#include <memory>

namespace rq::zero {

/// All of a `SubsettedElementSet` that does not depend on its element type.
class SubsetView : public ReferenceCollection {
public:
    using Filter = std::function<bool(ModelElement const&)>;

    /// These walk the superset.
    std::size_t size() const;
    bool empty() const final;

    void clear() { removeBetween(0, m_superset.size()); }

    std::vector<ModelElement> getAllValues() const final;

    /// `index` is a position of the superset.
    void replaceProxy(ModelElement const& element, unsigned long index) final {
        m_superset.replaceProxy(element, index);
    }

    // A view stores nothing, so these have nothing to do.
    void copyContents(AbstractOwnedCollection const&) final {}
    void basicAdd(ModelElement const&) final {}
    void basicRemove(ModelElement const&) final {}
    void basicClear() final {}
    void basicCopyValues(ReferenceCollection const&) final {}
    bool basicContainsProxyTo(ModelElement const&) final { return false; }
    bool stores(ModelElement const&) const final { return false; }

protected:
    SubsetView(internal::MemberOf const& member, ElementSequenceBase& superset) noexcept
        : ReferenceCollection(member), m_superset(superset) {}

    SubsetView(ModelElement::Impl* owner, meta::Property const& property, ElementSequenceBase& superset,
               Filter filter);

    ElementSequenceBase const& superset() const noexcept { return m_superset; }
    ModelElement supersetAt(std::size_t position) const { return m_superset.elementAt(position); }

    /// The first position of the superset, from `position` on, that holds a member; or the superset's size.
    /// This is one step of a loop over the view, an operation of its own.
    std::size_t nextMember(std::size_t position) const { return nextMember(position, nullptr); }

    /// The same, inside an operation that holds `models`, or as a step of its own where that is null.
    std::size_t nextMember(std::size_t position, ModelsHeldOpen* models) const;

    /// Removes the members between two positions of the superset.
    void removeBetween(std::size_t first, std::size_t last);

    std::size_t countMembers() const final { return size(); }
    void addMember(ModelElement const& element) final;
    void removeMember(ModelElement const& element) final;
    void removeAllMembers() final { clear(); }
    bool hasMember(ModelElement const& element) const final;

private:
    std::unique_ptr<GenericCollectionInterface> createGenericInterface() final;
    void resolveProxies(bool localOnly) final { m_superset.resolveProxies(localOnly); }
    void convertToProxy(ModelElement const&, ModelElement const&) final {}
    void dropMembers() final {}
    void release() noexcept final {}
    void releaseDestroyed() noexcept final {}

    /// For an operation that runs the filter and goes on: the superset's models stay open until it ends,
    /// whatever handles the filter drops.
    ModelsHeldOpen holdModelsForFilter() const noexcept {
        return m_filter ? m_superset.holdModelsOpen() : ModelsHeldOpen();
    }

    /// The filter is the caller's code, which may read the superset's model but not change it. For a superset
    /// without an owner, `models` comes to hold the element's model too.
    bool passes(ModelElement const& element, ModelsHeldOpen* models) const {
        if (!m_filter)
            return true;
        if (models)
            m_superset.show(*models, *element.get());
        return m_superset.runCallerCode(*element.get(), [&] { return (*m_filter)(element); });
    }

    std::vector<ModelElement> membersBetween(std::size_t first, std::size_t last,
                                             ModelsHeldOpen& models) const;

    ElementSequenceBase& m_superset;
    std::unique_ptr<Filter> m_filter; ///< Few views have one, and every container has three views.
};

} // namespace rq::zero
