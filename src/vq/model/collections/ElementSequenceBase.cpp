#include <vq/model/collections/ElementSequenceBase.hpp>
#include <vq/model/collections/GenericSequence.hpp>

#include <algorithm>
#include <functional>

namespace rq::zero {

using namespace rq0::messages;
using internal::Effect;
using internal::HandleList;

// Membership

bool ElementSequenceBase::hasMember(ModelElement const& element) const {
    if (!element.isLive())
        return false;
    if (meta::Property const end = getOppositeProperty(); end && end->isSingleValued() && getOwner())
        return element->followReference(end).get() == getOwner();
    return (!m_bloomFilter || m_bloomFilter->contains(element->getUuid())) && stores(element);
}

std::size_t ElementSequenceBase::find(ModelElement const& element) const {
    std::size_t position = 0;
    while (position < size() && elementAt(position) != element)
        ++position;
    return position;
}

std::size_t ElementSequenceBase::findStored(ModelElement const& element) const noexcept {
    return static_cast<std::size_t>(std::ranges::find(m_elements, element) - m_elements.begin());
}

std::size_t ElementSequenceBase::findProxyFor(ModelElement const& proxy) const {
    boost::optional<ProxyId> id;
    auto const standsFor = [&](ModelElement const& stored) {
        if (stored == proxy)
            return true;
        // An id is text, and so is built only where the UUIDs agree.
        if (!stored->isProxy() || stored->getUuid() != proxy->getUuid())
            return false;
        if (!id)
            id = proxy->getProxyId();
        return stored->getProxyId() == id;
    };
    return static_cast<std::size_t>(std::ranges::find_if(m_elements, standsFor) - m_elements.begin());
}

std::vector<ModelElement> ElementSequenceBase::getAllValues() const {
    std::vector<ModelElement> elements;
    elements.reserve(size());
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
        storeBefore(size(), element);
        link(element);
    });
}

std::size_t ElementSequenceBase::insertAt(std::size_t position, ModelElement const& element) {
    checkInsertPosition(position, size());
    if (!element)
        return size();
    checkCompatibleModel(element.get());
    if (std::size_t const held = m_isUnique ? findHeld(element) : size(); held != size())
        return held;
    checkCircularContainment(element);
    change([&] {
        storeBefore(position, element);
        linkStored(element);
    });
    return position;
}

void ElementSequenceBase::assignAt(std::size_t position, ModelElement const& element) {
    if (elementAt(position) == element)
        return;
    if (!element)
        refuse<CannotAddNonExistentObject>();
    if (m_isUnique && element->isProxy()) {
        std::size_t const held = findProxyFor(element);
        // Another proxy for the element that stands here changes nothing.
        if (held == position)
            return;
        if (held != size())
            refuse<CannotAddSecondObject>();
    } else if (m_isUnique && hasMember(element)) {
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
    if (std::size_t const position = element ? find(element) : size(); position != size())
        eraseAt(position);
}

void ElementSequenceBase::eraseAt(std::size_t position) {
    checkPosition(position, size());
    eraseRange(position, position + 1);
}

void ElementSequenceBase::eraseRange(std::size_t first, std::size_t last) {
    if (first > last || last > size())
        refuse<InvalidRange>();
    change([&] {
        detachRange(first, last);
        dropRange(first, last);
    });
}

void ElementSequenceBase::detachRange(std::size_t first, std::size_t last) {
    if (needsUpkeep())
        for (std::size_t position = first; position < last; ++position)
            unlink(ModelElement(elementAt(position)));
}

void ElementSequenceBase::linkStored(ModelElement const& element) {
    // An end that is set anew first leaves the list that it names, and that would be this one.
    if (!isMember() || !isLinked(element))
        link(element);
}

void ElementSequenceBase::reorder(std::vector<ModelElement> const& before, std::vector<ModelElement> after) {
    if (!std::ranges::equal(before, m_elements))
        refuse<InvalidValue>();
    change([&] { storeAll(std::move(after)); });
}

void ElementSequenceBase::swapPositions(std::size_t first, std::size_t second) {
    change([&] {
        if (first == second)
            return;
        ModelElement const atFirst = m_elements[first];
        storeAt(first, ModelElement(m_elements[second]));
        storeAt(second, atFirst);
    });
}

// Changes of the membership alone

[[gnu::flatten]] void ElementSequenceBase::basicAdd(ModelElement const& element) {
    checkStorable(element);
    change([&] { storeBefore(size(), element); });
}

void ElementSequenceBase::basicRemove(ModelElement const& element) {
    if (std::size_t const position = findStored(element); position != size())
        change([&] { dropRange(position, position + 1); });
}

void ElementSequenceBase::basicClear() {
    change([&] { dropMembers(); });
}

void ElementSequenceBase::basicCopyValues(ReferenceCollection const& other) {
    auto const& source = sameKind<ElementSequenceBase>(other);
    change([&] { storeAll(source.getAllValuesAndProxies()); });
}

void ElementSequenceBase::dropMembers() {
    storeAll({});
}

void ElementSequenceBase::releaseDestroyed() noexcept {
    m_elements.erase(std::remove_if(m_elements.begin(), m_elements.end(), std::logical_not()),
                     m_elements.end());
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
    if (claim(target))
        storeAt(position, target, Effect::NONE);
    operation.commit();
}

void ElementSequenceBase::resolveProxies(bool localOnly) {
    for (std::size_t position = 0; position < size(); ++position)
        resolveProxyAt(position, localOnly);
}

bool ElementSequenceBase::basicContainsProxyTo(ModelElement const& element) {
    if (!getOwner() || !element)
        return false;
    auto const proxy = std::ranges::find_if(m_elements, [&](ModelElement const& stored) {
        return stored->isProxy() && stored->getUuid() == element->getUuid() &&
               findTarget(stored, false) == element;
    });
    if (proxy == m_elements.end())
        return false;
    storeAt(static_cast<std::size_t>(proxy - m_elements.begin()), element, Effect::NONE);
    return true;
}

void ElementSequenceBase::replaceProxy(ModelElement const& element, unsigned long index) {
    checkPosition(index, size());
    if (!admit(element))
        refuse<CannotAddNonExistentObject>();
    if (!m_elements[index]->isProxy())
        refuse<InvalidValue>();
    checkCompatibleModel(element.get());
    if (isLinked(element) && stores(element))
        refuse<CannotAddSecondObject>();
    if (std::size_t const held = m_isUnique && element->isProxy() ? findProxyFor(element) : size();
        held != size() && held != index)
        refuse<CannotAddSecondObject>();
    checkCircularContainment(element);

    Operation operation(*this);
    storeAt(index, element);
    linkStored(element);
    operation.commit();
}

void ElementSequenceBase::convertToProxy(ModelElement const& element, ModelElement const& proxy) {
    if (std::size_t const position = findStored(element); position != size())
        storeAt(position, proxy, Effect::NONE);
}

// The edits

/// Keeps the bloom filter in step with an edit, whichever way it is toggled.
template <class E>
struct ElementSequenceBase::KeepingFilter {
    ElementSequenceBase* sequence;
    std::size_t first;
    std::size_t untouchedAtEnd;
    E edit;

    void toggle() noexcept {
        forEachTouched(&SaturatedBloomFilter::remove);
        edit.toggle();
        forEachTouched(&SaturatedBloomFilter::add);
    }

    void forEachTouched(void (SaturatedBloomFilter::*update)(boost::uuids::uuid const&)) const noexcept {
        for (std::size_t position = first; position + untouchedAtEnd < sequence->size(); ++position)
            (*sequence->m_bloomFilter.*update)(sequence->m_elements[position].core()->getUuid());
    }
};

template <class E>
void ElementSequenceBase::edit(std::size_t first, std::size_t last, E&& edit, Effect effect) {
    if (m_bloomFilter)
        apply(KeepingFilter<E>{this, first, size() - last, std::forward<E>(edit)}, effect);
    else
        apply(std::forward<E>(edit), effect);
}

void ElementSequenceBase::storeBefore(std::size_t position, ModelElement const& element) {
    edit(position, position, internal::VectorItem<HandleList>::insertion(m_elements, position, element));
}

void ElementSequenceBase::storeAt(std::size_t position, ModelElement const& element, Effect effect) {
    checkPosition(position, size());
    edit(position, position + 1, internal::ItemExchange<HandleList>{&m_elements, position, element}, effect);
}

void ElementSequenceBase::dropRange(std::size_t first, std::size_t last) {
    checkInsertPosition(last, size());
    if (last - first == 1)
        edit(first, last, internal::VectorItem<HandleList>::removal(m_elements, first));
    else if (last - first == size())
        storeAll({});
    else if (first != last)
        edit(first, last, internal::VectorRange<HandleList>::removal(m_elements, first, last));
}

void ElementSequenceBase::storeAll(std::vector<ModelElement> elements) {
    if (!std::ranges::equal(elements, m_elements))
        edit(0, size(), internal::Exchange<HandleList>{&m_elements, HandleList(std::move(elements))});
}

} // namespace rq::zero
