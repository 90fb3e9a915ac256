#pragma once

#include <vq/model/collections/EntryIterator.hpp>
#include <vq/model/collections/ReferenceCollectionWithProxies.hpp>

#include <functional>
#include <utility>

namespace rq::zero {

/// Stores elements of class `V` in the ordered map `Entries`, each under the key that the element itself
/// gives. A key may change only while its element is out of the map.
///
/// A destroyed element stays filed, and tests false, until it is erased or another element needs its key.
template <class K, class V, class Entries>
class ReferenceAssociativeContainer
    : public TypedReferenceCollectionWithProxies<V, ReferenceCollectionWithProxies> {
    using Base = TypedReferenceCollectionWithProxies<V, ReferenceCollectionWithProxies>;

public:
    using KeyFunction = std::function<K(typename V::Impl*)>;
    using key_type = K;
    using mapped_type = V;
    using value_type = typename Entries::value_type;
    using const_iterator = internal::EntryIterator<Entries, value_type const&>;
    using iterator = const_iterator;

    std::size_t size() const noexcept { return m_container.size(); }
    bool empty() const final { return m_container.empty(); }

    /// In ascending order of the keys.
    const_iterator begin() const noexcept { return {m_container, m_container.begin()}; }
    const_iterator end() const noexcept { return {m_container, m_container.end()}; }

    const_iterator find(K const& key) const {
        // Keys are mostly handed out in ascending order, and then a new one needs no search.
        if (empty() || m_container.rbegin()->first < key)
            return end();
        return {m_container, m_container.find(key)};
    }

    std::pair<const_iterator, const_iterator> equal_range(K const& key) const {
        auto const [first, last] = m_container.equal_range(key);
        return {{m_container, first}, {m_container, last}};
    }

    std::size_t count(K const& key) const { return m_container.count(key); }

    /// Null if nothing is filed under `key`. Never inserts.
    V operator[](K const& key) const {
        const_iterator const entry = find(key);
        return entry == end() ? V() : entry->second;
    }

    /// The entry that holds this very element, or the end. Kept in line, so that the caller's program pays
    /// for no call, and for the caller's key function only in a map that has one.
    [[gnu::always_inline]] const_iterator findElement(V const& element) const {
        if (element.isNull())
            return end();
        if (!this->isMember())
            return findCallersElement(element);
        return entryOf(element, m_keyFunction(static_cast<typename V::Impl*>(element.core())));
    }

    std::vector<ModelElement> getAllValues() const final {
        // Each step through a large tree waits for memory. From both ends at once, two wait together.
        std::vector<ModelElement> elements(size());
        auto low = m_container.begin();
        auto high = m_container.end();
        for (std::size_t first = 0, last = size(); first < last;) {
            elements[first++] = (low++)->second;
            elements[--last] = (--high)->second;
        }
        return elements;
    }

    bool stores(ModelElement const& element) const final { return findElement(cast<V>(element)) != end(); }

protected:
    template <class... BaseArguments>
    explicit ReferenceAssociativeContainer(KeyFunction keyFunction, BaseArguments const&... arguments)
        : Base(arguments...), m_keyFunction(std::move(keyFunction)) {}

    Entries const& entries() const noexcept { return m_container; }

    template <class Handle>
    K keyOf(Handle const& element) const {
        auto* const member = static_cast<typename V::Impl*>(element.core());
        if (this->isMember())
            return m_keyFunction(member);
        return callersKeyOf(member);
    }

    bool hasRoomFor(ModelElement const& element) const final { return !(*this)[keyOf(element)]; }

    /// Whatever is filed under the element's key makes way, and leaves it the entry.
    [[gnu::flatten]] void store(ModelElement const& element, internal::Effect effect) final {
        storeUnder(keyOf(element), element, effect);
    }

    /// The same, with the key that the element gives.
    [[gnu::flatten]] void storeUnder(K const& key, ModelElement const& element, internal::Effect effect) {
        V const member = internal::knownAs<V>(element);
        if (const_iterator const entry = find(key); entry != end())
            this->apply(internal::Exchange<V>{const_cast<V*>(&entry->second), member}, effect);
        else
            this->apply(Entry::insertion(m_container, key, member), effect);
    }

    void dropKey(K const& key) { this->apply(Entry::removal(m_container, key)); }

private:
    using Entry = internal::NodeEntry<Entries>;

    std::size_t countMembers() const final { return size(); }
    void drop(ModelElement const& element) final { dropKey(keyOf(element)); }

    void dropMembers() final {
        if (!empty())
            this->apply(internal::Exchange<Entries>{&m_container, {}});
    }

    void copyMembers(ReferenceCollection const& other) final {
        auto const& source = static_cast<ReferenceAssociativeContainer const&>(other);
        this->apply(internal::Exchange<Entries>{&m_container, source.m_container});
    }

    void releaseMembers() noexcept final { m_container.clear(); }

    void releaseDestroyed() noexcept final {
        std::erase_if(m_container, [](value_type const& entry) { return !entry.second; });
    }

    const_iterator entryOf(V const& element, K const& key) const {
        const_iterator const entry = find(key);
        return entry != end() && entry->second == element ? entry : end();
    }

    /// The same, with a caller's key function, which may drop the model's last handle. The look-up that
    /// follows it only reads, so one guard spans both.
    const_iterator findCallersElement(V const& element) const {
        auto* const member = static_cast<typename V::Impl*>(element.core());
        return this->runCallerCode(*member, [&] { return entryOf(element, m_keyFunction(member)); });
    }

    /// A caller's key function is the caller's code.
    K callersKeyOf(typename V::Impl* member) const {
        return this->runCallerCode(*member, [&] { return m_keyFunction(member); });
    }

    Entries m_container;
    KeyFunction m_keyFunction;
};

} // namespace rq::zero
