/*
 * Keeps an ordered list of element handles and, for its full operations, the other ends of the
 * association in step with it. An addition or assignment is checked first, for compatible models,
 * duplicates and circular containment, and then stores and links the element within one `change`.
 * The `basic` operations alter the stored handles and leave the other ends alone. Both kinds meet
 * in `edit`, which wraps the edit in `KeepingExtras` once the list has a bloom filter or an index
 * of proxies, so that these follow when history toggles the edit back. Reading through `elementAt`
 * can itself exchange a proxy for its element, whereas `findStored` and the proxy lookups take the
 * handles as they stand.
 */
#include <vq/model/collections/ElementSequenceBase.hpp>
#include <vq/model/collections/GenericSequence.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace rq::zero {

using namespace rq0::messages;
using internal::Effect;
using internal::HandleList;
using internal::KnownClass;
using internal::ProxyIndex;

// Membership

bool ElementSequenceBase::hasMember(ModelElement const& element) const {
    if (!element.isLive())
        return false;
    // A single-valued end names at most one owner, so comparing it with this list's owner settles
    // membership without a search.
    if (meta::Property const end = getOppositeProperty(); end && end->isSingleValued() && getOwner())
        return element->followReference(end).get() == getOwner();
    // A bloom filter can be wrong when it says yes but not when it says no, so a no saves the
    // search and a yes still needs `stores` to confirm it.
    SaturatedBloomFilter const* const filter = m_extras ? m_extras->bloomFilter.get() : nullptr;
    return (!filter || filter->contains(element->getUuid())) && stores(element);
}

std::size_t ElementSequenceBase::find(ModelElement const& element) const {
    std::size_t position = 0;
    // The size is read anew on each step, since `elementAt` may run an operation that exchanges a
    // proxy here.
    while (position < size() && elementAt(position) != element)
        ++position;
    return position;
}

std::size_t ElementSequenceBase::findStored(ModelElement const& element) const noexcept {
    // An absent element gives the distance to the end, which is the size: 3 in a list of three.
    // Callers test for that value.
    return static_cast<std::size_t>(std::ranges::find(m_elements, element) - m_elements.begin());
}

std::size_t ElementSequenceBase::findHeld(ModelElement const& element) const {
    // A proxy that stands for a plain element is not reported here. `insertAt` relies on that, as
    // it then goes on to let the element take the proxy's place.
    if (!element->isProxy())
        return findStored(element);
    ModelElement const target = findTarget(element, false);
    if (ProxyIndex::Entry const* const entry = findProxyLike(element, target))
        return entry->position;
    // `hasMember` may answer from the element's end or the filter, so the search for a position
    // runs only for a target that is a member.
    return target && hasMember(target) ? findStored(target) : size();
}

bool ElementSequenceBase::isHeldElsewhere(ModelElement const& element, std::size_t position) const {
    if (!element->isProxy()) {
        bool isElsewhere = false;
        // The visit stops at the first proxy that stands somewhere else. With `position` 2 and
        // proxies at 2 and 5, the one at 2 leaves the answer false, and the one at 5 makes it true
        // and ends the visit. `isHeld` passes the size, which excludes no position.
        visitProxiesStandingFor(element, [&](std::size_t proxy) {
            isElsewhere = proxy != position;
            return isElsewhere;
        });
        return isElsewhere;
    }
    ModelElement const target = findTarget(element, false);
    // If the handle at `position` already stands for the same element, the answer is no without a
    // look at the rest. The bound is tested first because `isHeld` passes the size, where there is
    // no handle to read.
    return !(position < size() && standsForTheSame(m_elements[position], element, target)) &&
           isProxyHeld(element, target);
}

bool ElementSequenceBase::isProxyHeld(ModelElement const& proxy, ModelElement const& target) const {
    return findProxyLike(proxy, target) || (target && hasMember(target));
}

ProxyIndex::Entry const* ElementSequenceBase::findProxyLike(ModelElement const& proxy,
                                                            ModelElement const& target) const {
    ProxyIndex const* const index = proxyIndex();
    // Proxies with one UUID can still have different ids or targets, so the UUID finds the
    // candidates and `standsForTheSame` decides.
    return index ? index->find(proxy->getUuid(),
                               [&](ProxyIndex::Entry const& candidate) {
                                   return standsForTheSame(ModelElement(KnownClass(), candidate.proxy), proxy,
                                                           target);
                               })
                 : nullptr;
}

bool ElementSequenceBase::standsForTheSame(ModelElement const& stored, ModelElement const& proxy,
                                           ModelElement const& target) const {
    // `target` is empty when the proxy cannot be resolved. Then the handles must be equal or,
    // further down, two proxies must agree in UUID and id.
    if (stored == proxy || (target && stored == target))
        return true;
    // An id is text, so it is built only where the UUIDs agree.
    return stored->isProxy() && stored->getUuid() == proxy->getUuid() &&
           ((target && findTarget(stored, false) == target) || stored->getProxyId() == proxy->getProxyId());
}

std::size_t ElementSequenceBase::findProxyStandingFor(ModelElement const& element) const {
    std::size_t first = size();
    visitProxiesStandingFor(element, [&](std::size_t proxy) {
        // The visit comes in no order, so it has to run to its end to find the lowest position:
        // for proxies met at 7 and then 3 the answer is 3. With none, the initial size remains.
        first = std::min(first, proxy);
        return false;
    });
    return first;
}

template <class Visit>
void ElementSequenceBase::visitProxiesStandingFor(ModelElement const& element, Visit const& isDone) const {
    auto const standsFor = [&](ModelElement const& stored) {
        // The cheap tests come first, so that a target is looked up only for a proxy whose UUID
        // already agrees.
        return stored->isProxy() && stored->getUuid() == element->getUuid() &&
               findTarget(stored, false) == element;
    };
    if (ProxyIndex const* const index = proxyIndex()) {
        index->visit(element->getUuid(), [&](ProxyIndex::Entry const& candidate) {
            return standsFor(ModelElement(KnownClass(), candidate.proxy)) && isDone(candidate.position);
        });
        return;
    }
    // Only a sequence that keeps no index stores proxies without one.
    if (keepsProxyIndex())
        return;
    for (std::size_t position = 0; position < size(); ++position)
        if (standsFor(m_elements[position]) && isDone(position))
            return;
}

void ElementSequenceBase::reserve(std::size_t count) {
    // Nothing is added here, but growing the storage may move the handles, and a running sort
    // hands its order references to them.
    checkNotRunningCallerCode();
    if (ModelElement::Impl const* const owner = getOwner(); owner && !owner->model().isClosed())
        owner->model().group().log().checkNotInCallerCode();
    m_elements.reserve(count);
}

std::vector<ModelElement> ElementSequenceBase::getAllValues() const {
    std::vector<ModelElement> elements;
    elements.reserve(size());
    // A proxy that could not be resolved is left out, so the result can be shorter than the list,
    // and an index into it need not be a position here.
    for (std::size_t position = 0; position < size(); ++position)
        if (ModelElement const& element = elementAt(position); !element->isProxy())
            elements.push_back(element);
    return elements;
}

std::unique_ptr<GenericCollectionInterface> ElementSequenceBase::createGenericInterface() {
    return std::make_unique<GenericSequence>(*this);
}

// Changes with upkeep of the other end

[[gnu::flatten]] void ElementSequenceBase::addMember(ModelElement const& element) {
    if (!element)
        return;
    checkCompatibleModel(element.get());
    if (m_isUnique && isHeld(element))
        return;
    checkCircularContainment(element);
    change([&] {
        storeInProxysPlaceOrBefore(size(), element);
        link(element);
    });
}

std::size_t ElementSequenceBase::insertAt(std::size_t position, ModelElement const& element,
                                          std::size_t* follower) {
    checkInsertPosition(position, size());
    if (!element)
        return size();
    checkCompatibleModel(element.get());
    // The size serves as "not held", so a list that is not unique goes straight on to store the
    // element again.
    if (std::size_t const held = m_isUnique ? findHeld(element) : size(); held != size())
        return held;
    checkCircularContainment(element);
    std::size_t stored = position;
    change([&] {
        stored = storeInProxysPlaceOrBefore(position, element, follower);
        linkStored(element);
    });
    return stored;
}

void ElementSequenceBase::assignAt(std::size_t position, ModelElement const& element) {
    // This also checks the position, which the direct read of `m_elements` further down depends
    // on.
    if (elementAt(position) == element)
        return;
    if (!element)
        refuse<CannotAddNonExistentObject>();
    if (m_isUnique && element->isProxy()) {
        ModelElement const target = findTarget(element, false);
        // A proxy for what stands here already changes nothing.
        if (standsForTheSame(m_elements[position], element, target))
            return;
        if (isProxyHeld(element, target))
            refuse<CannotAddSecondObject>();
    } else if (m_isUnique && (hasMember(element) || isHeldElsewhere(element, position))) {
        // A proxy at `position` itself does not lead here, since `isHeldElsewhere` leaves that
        // position out. An element can thus be assigned over its own proxy.
        refuse<CannotAddSecondObject>();
    }
    checkCompatibleModel(element.get());
    checkCircularContainment(element);
    change([&] {
        ModelElement const old = elementAt(position);
        link(element);
        unlink(old);
        storeAt(position, element);
    });
}

void ElementSequenceBase::removeMember(ModelElement const& element) {
    // `find` resolves proxies as it goes, so an element that so far stood here as a proxy can be
    // found and removed too.
    if (std::size_t const position = element ? find(element) : size(); position != size())
        eraseAt(position);
}

void ElementSequenceBase::eraseAt(std::size_t position) {
    // Checked first so that a bad position raises the error for positions, not `InvalidRange` from
    // the call below.
    checkPosition(position, size());
    eraseRange(position, position + 1);
}

void ElementSequenceBase::eraseRange(std::size_t first, std::size_t last) {
    // An empty range is valid, also at the very end, which is how `clear` works on an empty list.
    if (first > last || last > size())
        refuse<InvalidRange>();
    change([&] {
        // The ends are cleared while the positions still name the elements that are about to go.
        detachRange(first, last);
        dropRange(first, last);
    });
}

void ElementSequenceBase::detachRange(std::size_t first, std::size_t last) {
    // `elementAt` resolves a proxy first, so that the element's own end is cleared where it is at
    // hand. The copy is needed because a reference into the list does not outlast a change to it.
    if (needsUpkeep())
        for (std::size_t position = first; position < last; ++position)
            unlink(ModelElement(elementAt(position)));
}

void ElementSequenceBase::linkStored(ModelElement const& element) {
    // An end that is set anew first leaves the list that it names, and that would be this one.
    if (!isMember() || !isLinked(element))
        link(element);
}

// `m_models` is declared before `m_operation`, so it is destroyed after it and the models stay
// open until the operation has ended.
ElementSequenceBase::Sorting::Sorting(ElementSequenceBase& sequence)
    : m_sequence(sequence), m_models(sequence.holdModelsOpen()), m_operation(sequence) {
    sequence.modifying();
    if (!sequence.getOwner())
        for (ModelElement const& stored : sequence.m_elements)
            sequence.show(m_models, *stored.get());
}

// If the order raises, `finish` is not reached: the operation ends without a commit, and as only
// the copy was being sorted, the list is as it was.
ElementSequenceBase::Sorting::~Sorting() = default;

void ElementSequenceBase::Sorting::finish() {
    // An empty copy means that the list was in order, so no edit is made. Otherwise the edit spans
    // the whole list, which refiles the proxies in the index under their new positions.
    if (!m_sorted.empty())
        m_sequence.edit(0, m_sequence.size(),
                        internal::Exchange<HandleList>{&m_sequence.m_elements, std::move(m_sorted)});
    m_operation.commit();
}

void ElementSequenceBase::swapPositions(std::size_t first, std::size_t second) {
    change([&] {
        if (first == second)
            return;
        // Both positions must lie in the list, as the handles are read before `storeAt` checks
        // anything. The members stay the same, so no other end is touched.
        ModelElement const atFirst = m_elements[first];
        storeAt(first, ModelElement(m_elements[second]));
        storeAt(second, atFirst);
    });
}

// Changes of the membership alone

[[gnu::flatten]] void ElementSequenceBase::basicAdd(ModelElement const& element) {
    checkStorable(element);
    // The other end of an element that joins has been set, and names this list, where it takes the place of
    // its proxy.
    change([&] { storeInProxysPlaceOrBefore(size(), element); });
}

void ElementSequenceBase::basicRemove(ModelElement const& element) {
    // The search takes handles as stored, so no proxy is resolved on the way, and an absent
    // element causes no change.
    if (std::size_t const position = findStored(element); position != size())
        change([&] { dropRange(position, position + 1); });
}

void ElementSequenceBase::basicClear() {
    change([&] { dropMembers(); });
}

void ElementSequenceBase::basicCopyValues(ReferenceCollection const& other) {
    auto const& source = sameKind<ElementSequenceBase>(other);
    // Proxies are copied as proxies, and neither duplicates nor other ends are looked at.
    change([&] { storeAll(source.getAllValuesAndProxies()); });
}

void ElementSequenceBase::dropMembers() {
    storeAll({});
}

void ElementSequenceBase::release() noexcept {
    // An empty list needs no extras, and a closing model reads it no more.
    m_extras.reset();
    m_elements.clear();
}

void ElementSequenceBase::releaseDestroyed() noexcept {
    // The entries are found by handle and position, so they are taken out before the list closes
    // up and filed again afterwards. If the middle one of three handles tests false, the last
    // moves from position 2 to 1.
    keepExtras(0, size(), false);
    m_elements.erase(std::remove_if(m_elements.begin(), m_elements.end(), std::logical_not()),
                     m_elements.end());
    // Fewer are filed than before, so there is room.
    keepExtras(0, size(), true);
}

// Proxies

void ElementSequenceBase::resolveProxyAt(std::size_t position, bool localOnly) {
    checkPosition(position, size());
    if (!m_elements[position]->isProxy())
        return;
    ModelElement const target = findTarget(m_elements[position], localOnly);
    // An element has one end, so standing here twice it would be left behind when that end changes.
    if (!target || (isLinked(target) && stores(target)))
        return;
    Operation operation(*this);
    // If `claim` answers false, the proxy keeps its position and the operation commits without the
    // exchange.
    if (claim(target))
        storeAt(position, target, Effect::NONE);
    operation.commit();
}

void ElementSequenceBase::resolveProxies(bool localOnly) {
    // An exchange is one for one, so positions do not shift during the loop, and a proxy that
    // finds no target is passed over.
    for (std::size_t position = 0; position < size(); ++position)
        resolveProxyAt(position, localOnly);
}

// More than a question: when it finds a proxy for `element`, it puts the element in the place of
// the first one before it answers true. It opens no operation of its own.
bool ElementSequenceBase::basicContainsProxyTo(ModelElement const& element) {
    if (!getOwner() || !element)
        return false;
    std::size_t const proxy = findProxyStandingFor(element);
    if (proxy == size())
        return false;
    storeAt(proxy, element, Effect::NONE);
    return true;
}

void ElementSequenceBase::replaceProxy(ModelElement const& element, unsigned long index) {
    checkPosition(index, size());
    if (!admit(element))
        refuse<CannotAddNonExistentObject>();
    if (!m_elements[index]->isProxy())
        refuse<InvalidValue>();
    checkCompatibleModel(element.get());
    // This holds for a list that is not unique as well: an element that is linked and stored here
    // already cannot also take a proxy's place.
    if (isLinked(element) && stores(element))
        refuse<CannotAddSecondObject>();
    if (m_isUnique && isHeldElsewhere(element, index))
        refuse<CannotAddSecondObject>();
    checkCircularContainment(element);

    Operation operation(*this);
    storeAt(index, element);
    linkStored(element);
    operation.commit();
}

void ElementSequenceBase::convertToProxy(ModelElement const& element, ModelElement const& proxy) {
    // The proxy takes over the element's position, so the order is kept, and an element that is
    // not stored is ignored.
    if (std::size_t const position = findStored(element); position != size())
        storeAt(position, proxy, Effect::NONE);
}

// The edits

/// Keeps the bloom filter and the index of proxies in step with an edit, whichever way it is toggled.
/// A list has fewer than 2^32 positions, and the small fields keep the usual edit in a slot of the pool.
template <class E>
struct ElementSequenceBase::KeepingExtras {
    ElementSequenceBase* sequence;
    std::uint32_t first;
    // Counted from the end because the size differs before and after the edit, while this number
    // fits both. Inserting at 2 into a list of five gives `first` 2 and 3 here: the edited range
    // ends at 5 - 3 = 2 before and at 6 - 3 = 3 after, so later proxies shift by 1. Toggled back,
    // it goes from 3 to 2 and they shift by -1.
    std::uint32_t untouchedAtEnd;
    E edit;

    void toggle() noexcept {
        std::size_t const oldLast = sequence->size() - untouchedAtEnd;
        // The order matters: old entries go while their handles are still in place, later ones
        // shift, and the new ones are filed last so that the shift does not move them.
        sequence->keepExtras(first, oldLast, false);
        edit.toggle();
        std::size_t const last = sequence->size() - untouchedAtEnd;
        // What comes after the edit moves with it, but at the end, where most edits are, nothing does.
        if (ProxyIndex* const index = sequence->proxyIndex(); index && untouchedAtEnd > 0)
            index->shift(oldLast, static_cast<std::ptrdiff_t>(last) - static_cast<std::ptrdiff_t>(oldLast));
        sequence->keepExtras(first, last, true);
    }
};

void ElementSequenceBase::keepExtras(std::size_t first, std::size_t last, bool isFiling) noexcept {
    if (!m_extras)
        return;
    SaturatedBloomFilter* const filter = m_extras->bloomFilter.get();
    ProxyIndex* const index = proxyIndex();
    for (std::size_t position = first; position < last; ++position) {
        // The filter takes the UUID of a proxy as well as that of an element, whereas the index
        // takes proxies alone, with their positions.
        ElementImpl const& stored = *m_elements[position].core();
        if (filter)
            isFiling ? filter->add(stored.getUuid()) : filter->remove(stored.getUuid());
        if (index && stored.isProxy())
            isFiling ? index->insert(stored, position) : index->erase(stored, position);
    }
}

void ElementSequenceBase::makeRoomForProxies(std::size_t count) {
    if (count == 0 || !keepsProxyIndex())
        return;
    if (!m_extras)
        m_extras = std::make_unique<Extras>();
    // Room is made ahead of the edit because `toggle` is `noexcept`: a failed allocation has to
    // surface here, before any handle has changed.
    m_extras->proxies.reserve(count);
}

template <class E>
void ElementSequenceBase::edit(std::size_t first, std::size_t last, E&& edit, Effect effect) {
    // The choice is made when the edit is made, so extras that it needs must exist by now. That is
    // why the callers call `makeRoomForProxies` first.
    if (m_extras)
        apply(KeepingExtras<E>{this, static_cast<std::uint32_t>(first),
                               static_cast<std::uint32_t>(size() - last), std::forward<E>(edit)},
              effect);
    else
        apply(std::forward<E>(edit), effect);
}

std::size_t ElementSequenceBase::storeInProxysPlaceOrBefore(std::size_t position, ModelElement const& element,
                                                            std::size_t* follower) {
    // The size stands for "no proxy to replace", also where the list is not unique or the newcomer
    // is itself a proxy.
    std::size_t const proxy = m_isUnique && !element->isProxy() ? findProxyStandingFor(element) : size();
    if (proxy == size()) {
        storeBefore(position, element);
        return position;
    }
    storeAt(proxy, element);
    // Proxies with other ids can stand for it as well, all of them after the first, and they go.
    for (std::size_t other = findProxyStandingFor(element); other != size();
         other = findProxyStandingFor(element)) {
        // The stored element is no proxy, so the search no longer finds its position. Take six
        // members with proxies at 1 and 3: the element goes to 1 and 3 is dropped, which leaves
        // five. A `follower` of 5 becomes 4. One of 6, the old end, becomes 5, which is the new
        // end, and then 4 by the step after the loop.
        dropRange(other, other + 1);
        if (follower && other < *follower)
            --*follower;
    }
    // The sequence grew no longer, so what followed its end follows its last member.
    if (follower && *follower == size())
        --*follower;
    return proxy;
}

void ElementSequenceBase::storeBefore(std::size_t position, ModelElement const& element) {
    makeRoomForProxies(element->isProxy());
    edit(position, position, internal::VectorItem<HandleList>::insertion(m_elements, position, element));
}

void ElementSequenceBase::storeAt(std::size_t position, ModelElement const& element, Effect effect) {
    checkPosition(position, size());
    makeRoomForProxies(element->isProxy());
    edit(position, position + 1, internal::ItemExchange<HandleList>{&m_elements, position, element}, effect);
}

void ElementSequenceBase::dropRange(std::size_t first, std::size_t last) {
    checkInsertPosition(last, size());
    // A single handle takes this branch even when it is the whole list. An empty range makes no
    // edit in any branch, as `storeAll` returns early when the list is empty already.
    if (last - first == 1)
        edit(first, last, internal::VectorItem<HandleList>::removal(m_elements, first));
    else if (last - first == size())
        storeAll({});
    else if (first != last)
        edit(first, last, internal::VectorRange<HandleList>::removal(m_elements, first, last));
}

void ElementSequenceBase::storeAll(std::vector<ModelElement> elements) {
    // Equal contents make no edit, so history gets no step that does nothing.
    if (std::ranges::equal(elements, m_elements))
        return;
    makeRoomForProxies(static_cast<std::size_t>(
        std::ranges::count_if(elements, [](ModelElement const& element) { return element->isProxy(); })));
    edit(0, size(), internal::Exchange<HandleList>{&m_elements, HandleList(std::move(elements))});
}

} // namespace rq::zero
