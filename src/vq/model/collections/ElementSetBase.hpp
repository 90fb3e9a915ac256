/*
 * Keeps handles in a hash set and answers the hooks of its collection base from it. Insertion
 * through `insertElement` tests membership first, so a duplicate leaves the set as it was.
 * `store`, `drop`, `dropMembers` and `copyMembers` pass their change to `apply`, whereas the two
 * release methods edit the container directly.
 */
#pragma once

#include <vq/model/collections/ReferenceCollectionWithProxies.hpp>

#include <functional>
#include <unordered_set>

namespace rq::zero {

/// All of an `UnorderedElementSet` that does not depend on its element type.
class ElementSetBase : public ReferenceCollectionWithProxies {
public:
    // The call belongs in the destructor's body, since the container itself is destroyed right
    // after it.
    ~ElementSetBase() override { letGoOfAll(m_container); }

    std::size_t size() const noexcept { return m_container.size(); }
    bool empty() const final { return m_container.empty(); }

    std::vector<ModelElement> getAllValues() const final { return {m_container.begin(), m_container.end()}; }
    bool stores(ModelElement const& element) const final { return m_container.contains(element); }

protected:
    using Entries = std::unordered_set<ModelElement>;

    using ReferenceCollectionWithProxies::ReferenceCollectionWithProxies;

    Entries const& entries() const noexcept { return m_container; }

    /// Whether `element` became a member.
    bool insertElement(ModelElement const& element);

private:
    std::size_t countMembers() const final { return size(); }
    void addMember(ModelElement const& element) final { insertElement(element); }
    std::unique_ptr<GenericCollectionInterface> createGenericInterface() final;

    // With A stored, there is room for B but not for A again.
    bool hasRoomFor(ModelElement const& element) const final { return !stores(element); }
    void store(ModelElement const& element, internal::Effect effect) final;
    void drop(ModelElement const& element) final;
    void dropMembers() final;
    void copyMembers(ReferenceCollection const& other) final;
    void releaseMembers() noexcept final { m_container.clear(); }
    // Walks the whole set instead of looking entries up, and erases the handles that test false.
    void releaseDestroyed() noexcept final { std::erase_if(m_container, std::logical_not()); }

    Entries m_container;
};

} // namespace rq::zero
