#pragma once

#include <vq/model/core/ModelElement.hpp>
#include <vq/model/core/ProxyId.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rq::zero {

class ModelObserver;
class Transaction;

namespace internal {
class ElementRegistry;
class ModelGroup;
class WeakModel;
} // namespace internal

/// A counted handle to a model, which keeps its live elements.
///
/// Elements do not keep their model. When its last handle goes, they are all invalidated and freed, reference
/// cycles included; if a transaction is open at that moment, as soon as that ends.
class Model {
public:
    class Impl;

    /// A model that stands alone. Its name matters only to the proxies of models made beside it.
    static Model create(std::u16string name = {});

    /// A model that shares `other`'s transactions and history, so that their elements may refer to each
    /// other. Raises `DuplicateModelName` if a linked model has that name.
    static Model createBeside(Model const& other, std::u16string name);

    Model() = default;
    Model(Model const& other) noexcept : Model(other.m_impl) {}
    Model(Model&& other) noexcept : m_impl(std::exchange(other.m_impl, nullptr)) {}
    ~Model();

    Model& operator=(Model other) noexcept {
        std::swap(m_impl, other.m_impl);
        return *this;
    }

    explicit operator bool() const noexcept { return m_impl != nullptr; }
    bool operator==(Model const&) const = default;

    /// Raises `NullHandle` on a null handle.
    Impl* operator->() const {
        if (!m_impl)
            refuse<rq0::messages::NullHandle>();
        return m_impl;
    }

    Impl& operator*() const { return *operator->(); }
    Impl* get() const noexcept { return m_impl; }

private:
    friend class internal::WeakModel;

    explicit Model(Impl* impl) noexcept;
    static Model createIn(std::shared_ptr<internal::ModelGroup> group, std::u16string name);

    Impl* m_impl = nullptr;
};

/// The model that its handles reach, and its elements too, even once it is closed.
///
/// A model is closed once its last handle has gone. It then answers as an empty model with no history: it
/// finds and lists no element, its undo limit is 0 whatever it is set to, `undo` and `redo` answer false,
/// `resolveProxy` answers what `lookUpProxy` does, it keeps no observer that it is given, and it refuses a
/// transaction with `ModelClosed` before anything is made.
class Model::Impl {
public:
    Impl(Impl const&) = delete;
    Impl& operator=(Impl const&) = delete;

    std::u16string const& getName() const noexcept { return m_name; }

    /// The live element with that UUID, or null. A model that is closing or closed has none.
    ModelElement findElement(boost::uuids::uuid const& uuid) const;

    /// All live elements, in order of creation. A model that is closing or closed has none.
    std::vector<ModelElement> getElements() const;

    /// What changes in a transaction that `isOutsideHistory` cannot be undone. If that is more than plain
    /// values, the earlier steps that depend on the model's structure are dropped too. Raises `ModelClosed`
    /// for a closed model.
    Transaction beginTransaction(bool isOutsideHistory);

    /// How many steps can be undone. With 0, the default, no history is kept. A closed model keeps none,
    /// and setting its limit does nothing.
    std::size_t getUndoLimit() const noexcept;
    void setUndoLimit(std::size_t limit) noexcept;

    /// Each answers whether there was a step, and raises inside an open transaction. The same elements come
    /// back, so handles to them work again. A closed model has no step.
    bool undo();
    bool redo();

    /// The model keeps its observers, and tells them in the order in which they were added. A closed model
    /// tells nothing, and lets go of an observer at once.
    void addObserver(std::shared_ptr<ModelObserver> observer);
    void removeObserver(std::shared_ptr<ModelObserver> const& observer);

    /// An element of the class that `id` names, with default values, for this model's elements to hold in
    /// place of the real one. Raises unless `id` has a concrete class and a UUID.
    ModelElement createProxy(ProxyId const& id);

    /// The live element that `proxy` stands for, or `proxy` itself if that is not at hand. While code of the
    /// caller's runs inside an operation, stored proxies stay unresolved, and this is `proxy` too. A closed
    /// model answers what `lookUpProxy` does.
    ModelElement resolveProxy(ModelElement::Impl const* requester, ModelElement const& proxy) const;

    /// What `resolveProxy` answers outside the caller's code.
    ModelElement lookUpProxy(ModelElement const& proxy) const;

    /// The same as `resolveProxy`, which never has to load anything.
    ModelElement peekResolveProxy(ModelElement::Impl const* requester, ModelElement const& proxy) const {
        return resolveProxy(requester, proxy);
    }

    /// Whether the two share transactions and history. A model is linked with itself.
    bool isLinkedWith(Impl const& other) const noexcept { return m_group && m_group == other.m_group; }

    // The rest is for the framework.

    /// Only while the model is open: a closed one has neither.
    internal::ModelGroup& group() const noexcept { return *m_group; }
    internal::ElementRegistry& registry() const noexcept { return *m_registry; }

    /// The group, or null once the model is closed.
    internal::ModelGroup* findGroup() const noexcept { return m_group.get(); }

    /// True once the last handle has gone and the elements with it.
    bool isClosed() const noexcept { return m_isClosed; }

    bool hasObservers() const noexcept { return m_observers != nullptr; }

    /// Calls `notice` with each observer.
    template <class Notice>
    void notify(Notice const& notice) {
        if (hasObservers())
            notifyObservers(std::cref(notice));
    }

private:
    friend class Model;
    friend class internal::ModelGroup;
    friend class internal::WeakModel;

    using Observers = std::vector<std::shared_ptr<ModelObserver>>;

    Impl(std::shared_ptr<internal::ModelGroup> group, std::u16string name);
    ~Impl();

    bool isAbandoned() const noexcept { return m_handleCount == 0; }
    [[gnu::noinline]] void abandon() noexcept;
    void close(std::vector<Impl*> const& neighbours) noexcept;

    void releaseWeak() noexcept {
        if (--m_weakCount == 0)
            deleteSelf();
    }

    [[gnu::noinline]] void deleteSelf() noexcept;
    [[gnu::noinline]] void notifyObservers(std::function<void(ModelObserver&)> const& notice);

    std::size_t m_handleCount = 0;
    std::size_t m_weakCount = 1; ///< The weak references, and one for the model until it is closed.
    std::shared_ptr<internal::ModelGroup> m_group;
    std::unique_ptr<internal::ElementRegistry> m_registry;
    std::shared_ptr<Observers const> m_observers; ///< Replaced, never changed: a notice may be under way.
    std::u16string m_name;
    bool m_isClosed = false;
};

inline Model::Model(Impl* impl) noexcept : m_impl(impl) {
    if (m_impl)
        ++m_impl->m_handleCount;
}

inline Model::~Model() {
    if (m_impl && --m_impl->m_handleCount == 0)
        m_impl->abandon();
}

namespace internal {

/// Refers to a model without keeping it open. Its `Impl` can always be asked whether it is closed.
class WeakModel {
public:
    WeakModel() = default;
    WeakModel(Model const& model) noexcept : WeakModel(model.m_impl) {}
    WeakModel(WeakModel const& other) noexcept : WeakModel(other.m_impl) {}

    WeakModel& operator=(WeakModel other) noexcept {
        std::swap(m_impl, other.m_impl);
        return *this;
    }

    ~WeakModel() {
        if (m_impl)
            m_impl->releaseWeak();
    }

    Model::Impl* get() const noexcept { return m_impl; }

    /// Null if the model is closed.
    Model lock() const noexcept { return Model(m_impl && !m_impl->isClosed() ? m_impl : nullptr); }

private:
    explicit WeakModel(Model::Impl* impl) noexcept : m_impl(impl) {
        if (m_impl)
            ++m_impl->m_weakCount;
    }

    Model::Impl* m_impl = nullptr;
};

} // namespace internal
} // namespace rq::zero
