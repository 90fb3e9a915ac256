#pragma once

#include <vq/model/collections/HandleList.hpp>
#include <vq/model/collections/ProxyIndex.hpp>
#include <vq/model/collections/ReferenceCollection.hpp>
#include <vq/model/collections/SaturatedBloomFilter.hpp>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace rq::zero {

/// All of an `ElementSequence` that does not depend on its element type.
class ElementSequenceBase : public ReferenceCollection {
public:
    class GenericSequence;

    ~ElementSequenceBase() override { letGoOfAll(m_elements); }

    /// An unresolved proxy takes a position like any element.
    std::size_t size() const noexcept { return m_elements.size(); }
    bool empty() const final { return m_elements.empty(); }

    /// Whether the sequence declines to hold an element twice, as itself, as a proxy for it, or as both. A
    /// proxy that stands for an element that it holds, or has the id of a proxy that it holds, counts as
    /// held; an element that it holds a proxy for takes the proxy's place.
    bool isUnique() const noexcept { return m_isUnique; }

    /// Whether a unique sequence would decline `element`, which tests true, as one that it holds. Takes
    /// constant time for a proxy, and asks an element's end where that is single-valued.
    bool isHeld(ModelElement const& element) const {
        return element->isProxy() ? isHeldElsewhere(element, size()) : hasMember(element);
    }

    /// Whether `element`, which is no proxy, would take the place of a proxy that a unique sequence holds for
    /// it. Takes constant time.
    bool holdsProxyFor(ModelElement const& element) const { return findProxyStandingFor(element) != size(); }

    /// Raises inside the caller's code that the library runs, as a change does.
    void reserve(std::size_t count);
    void clear() { eraseRange(0, size()); }

    /// Exchanges the proxy at `position` for its element, if that is at hand and agrees that it belongs here.
    void resolveProxyAt(std::size_t position) { resolveProxyAt(position, false); }

    std::vector<ModelElement> getAllValues() const final;
    std::vector<ModelElement> getAllValuesAndProxies() const final {
        return {m_elements.begin(), m_elements.end()};
    }
    void replaceProxy(ModelElement const& element, unsigned long index) final;

    void basicAdd(ModelElement const& element) final;
    void basicRemove(ModelElement const& element) final;
    void basicClear() final;
    void basicCopyValues(ReferenceCollection const& other) final;
    bool basicContainsProxyTo(ModelElement const& element) final;
    bool stores(ModelElement const& element) const final { return findStored(element) != size(); }

protected:
    explicit ElementSequenceBase(internal::MemberOf const& member) noexcept
        : ReferenceCollection(member), m_isUnique(member.property.get()->getIsUnique()) {}

    ElementSequenceBase(ModelElement::Impl* owner, bool isUnique, meta::Property const& property,
                        meta::Property const& opposite, std::unique_ptr<SaturatedBloomFilter> bloomFilter)
        : ReferenceCollection(owner, property, opposite), m_isUnique(isUnique) {
        if (bloomFilter) {
            m_extras = std::make_unique<Extras>();
            m_extras->bloomFilter = std::move(bloomFilter);
        }
    }

    std::size_t countMembers() const final { return size(); }
    void addMember(ModelElement const& element) final;
    void removeMember(ModelElement const& element) final;
    void removeAllMembers() final { clear(); }
    bool hasMember(ModelElement const& element) const final;

    /// What stands at `position`, after an attempt to resolve it if it is a proxy. The next change to the
    /// sequence invalidates the reference, so it must not reach a caller.
    ModelElement const& elementAt(std::size_t position) const {
        checkPosition(position, size());
        if (m_elements[position].core()->isProxy())
            const_cast<ElementSequenceBase*>(this)->resolveProxyAt(position);
        return m_elements[position];
    }

    /// Answers where the element stands afterwards. Where the element takes a proxy's place, `follower`, if
    /// given, is a position that moves as storeInProxysPlaceOrBefore says.
    std::size_t insertAt(std::size_t position, ModelElement const& element, std::size_t* follower = nullptr);
    void assignAt(std::size_t position, ModelElement const& element);
    void eraseAt(std::size_t position);
    void eraseRange(std::size_t first, std::size_t last);

    /// Sorts the stored handles stably by `isLess`, under one notice and as one edit, which history takes
    /// back whole; a sequence in order takes no edit. `isLess` runs as the caller's code, on the owner's
    /// models or, without an owner, those of every element: it sees the sequence as it stood, and a change
    /// that it tries ends the sort with that error. Those models stay open until the sort has ended.
    template <class Less>
    void sortStored(Less const& isLess);

    /// The first position of `element`, or the size. Resolves the proxies that it passes.
    std::size_t find(ModelElement const& element) const;

private:
    friend class SubsetView;
    template <class E>
    struct KeepingExtras;
    class Sorting;

    /// What few sequences need, behind one pointer that the others leave null.
    struct Extras {
        std::unique_ptr<SaturatedBloomFilter> bloomFilter; ///< If any, has the UUID of all that is stored.
        internal::ProxyIndex proxies; ///< In a unique sequence with an owner, every proxy that it stores.
    };

    std::unique_ptr<GenericCollectionInterface> createGenericInterface() final;
    void resolveProxies(bool localOnly) final;
    void convertToProxy(ModelElement const& element, ModelElement const& proxy) final;
    void dropMembers() final;
    void release() noexcept final;
    void releaseDestroyed() noexcept final;

    /// As `find`, but takes the handles as they are stored.
    std::size_t findStored(ModelElement const& element) const noexcept;

    /// Where a unique sequence holds the very `element` or, for a proxy, what that stands for: a proxy with
    /// its id or one that resolves to the same element, or that element itself. Else the size.
    std::size_t findHeld(ModelElement const& element) const;

    /// Where the first stored proxy that resolves to `element` stands, or the size.
    std::size_t findProxyStandingFor(ModelElement const& element) const;

    /// Calls `isDone` with the position of each stored proxy that resolves to `element`, in no order, until
    /// it answers true. Takes constant time where the sequence keeps an index.
    template <class Visit>
    void visitProxiesStandingFor(ModelElement const& element, Visit const& isDone) const;

    /// Whether a unique sequence holds, at a position other than `position`, a proxy for `element` or, for a
    /// proxy, what that stands for. Takes constant time.
    bool isHeldElsewhere(ModelElement const& element, std::size_t position) const;

    /// Whether a unique sequence holds what `proxy` stands for: its `target`, or a proxy like it.
    bool isProxyHeld(ModelElement const& proxy, ModelElement const& target) const;

    /// The entry of a stored proxy that is `proxy`, has its id or resolves to its `target`, or null.
    internal::ProxyIndex::Entry const* findProxyLike(ModelElement const& proxy,
                                                     ModelElement const& target) const;

    /// Whether `stored` is `proxy`, or stands for the same as it: its `target`, or what its id names.
    bool standsForTheSame(ModelElement const& stored, ModelElement const& proxy,
                          ModelElement const& target) const;

    /// Whether the sequence files its proxies in an index, once it has stored one.
    bool keepsProxyIndex() const noexcept { return m_isUnique && getOwner(); }

    /// The index of the proxies, if the sequence keeps one.
    internal::ProxyIndex* proxyIndex() const noexcept {
        return m_extras && keepsProxyIndex() ? &m_extras->proxies : nullptr;
    }

    /// Makes room for `count` more proxies in the index, which a unique sequence with an owner makes when
    /// its first proxy comes.
    void makeRoomForProxies(std::size_t count);

    /// Files the handles from `first` to `last` in the extras, or takes them out. The index must have room.
    void keepExtras(std::size_t first, std::size_t last, bool isFiling) noexcept;

    [[gnu::noinline]] void resolveProxyAt(std::size_t position, bool localOnly);
    void linkStored(ModelElement const& element);
    void swapPositions(std::size_t first, std::size_t second);
    void detachRange(std::size_t first, std::size_t last);

    // The edits. Each changes the stored handles and nothing else.

    /// Stores `element` where a unique sequence holds the first proxy for it, and drops any other proxy for
    /// it, or else stores it before `position`. Answers where it stands. Where it takes a proxy's place,
    /// `follower`, if given, moves down with the members after each proxy that goes, and from the end to the
    /// last member.
    std::size_t storeInProxysPlaceOrBefore(std::size_t position, ModelElement const& element,
                                           std::size_t* follower = nullptr);
    void storeBefore(std::size_t position, ModelElement const& element);
    void storeAt(std::size_t position, ModelElement const& element,
                 internal::Effect effect = internal::Effect::STRUCTURE);
    void dropRange(std::size_t first, std::size_t last);
    void storeAll(std::vector<ModelElement> elements);

    /// Makes `edit`, which leaves the handles before `first` and from `last` on as they are. The proxies that
    /// it stores must have room in the index.
    template <class E>
    void edit(std::size_t first, std::size_t last, E&& edit,
              internal::Effect effect = internal::Effect::STRUCTURE);

    bool m_isUnique;
    internal::HandleList m_elements;
    std::unique_ptr<Extras> m_extras;
};

/// One sort: the announced operation, and the copy of the handles that is sorted while the sequence stands
/// as it was. The copy then takes the sequence's place, and history keeps the handles in their old order.
class ElementSequenceBase::Sorting {
public:
    explicit Sorting(ElementSequenceBase& sequence);
    Sorting(Sorting const&) = delete;
    Sorting& operator=(Sorting const&) = delete;
    ~Sorting();

    /// Sorts the copy, if the sequence is out of order. Raises `TransactionNotOpen` if the order has ended a
    /// transaction around the sort. The whole order runs under one guard, as the caller's code.
    template <class Less>
    void sort(Less const& isLess) {
        m_sequence.runCallerCode(m_models, [&] {
            if (!isInOrder(isLess)) {
                m_sorted = m_sequence.m_elements.copy();
                std::stable_sort(m_sorted.begin(), m_sorted.end(), isLess);
            }
        });
    }

    /// Lets the copy take the sequence's place.
    void finish();

private:
    template <class Less>
    bool isInOrder(Less const& isLess) const {
        internal::HandleList const& stored = m_sequence.m_elements;
        // A transaction that the order ends may put back an edit of the sequence, so each step looks anew.
        for (std::size_t position = 1; position < stored.size(); ++position)
            if (isLess(stored[position], stored[position - 1]))
                return false;
        return true;
    }

    ElementSequenceBase& m_sequence;
    ModelsHeldOpen m_models; ///< Until the sort has ended, whatever handles the order drops.
    Operation m_operation;
    internal::HandleList m_sorted; ///< Empty unless the sequence was out of order, and so held two or more.
};

template <class Less>
void ElementSequenceBase::sortStored(Less const& isLess) {
    Sorting sorting(*this);
    sorting.sort(isLess);
    sorting.finish();
}

} // namespace rq::zero
