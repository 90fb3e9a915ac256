#pragma once

#include <vq/model/core/ModelElement.hpp>

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace rq::zero {

/// All of a `Visitor` that does not depend on its handlers' type: which of them serves which class.
class VisitorBase {
public:
    virtual ~VisitorBase() = default;

protected:
    void assignSlot(meta::Class const& metaClass, std::size_t slot);

    /// The first slot that was assigned to the element's class, or else to the nearest superclass with one.
    std::optional<std::size_t> findSlot(ModelElement const& element) const noexcept;

private:
    struct Entry {
        meta::Class metaClass;
        std::size_t slot;
    };

    std::vector<Entry> m_entries; ///< So few that a scan beats a hash table.
};

/// Hands an element to the handler for its class, or else for the nearest superclass that has one.
///
/// What a walk gathers can travel in the further arguments `Context`. The visitor then has no state of its
/// own, and one constant instance serves all calls and all threads.
template <class R, class... Context>
class Visitor : public VisitorBase {
public:
    using Handler = std::function<R(ModelElement const&, Context...)>;

    /// A class that has a handler already keeps it. Not to be called from a handler.
    void registerHandler(meta::Class const& metaClass, Handler handler) {
        m_handlers.push_back(std::move(handler));
        assignSlot(metaClass, m_handlers.size() - 1);
    }

    /// The same for a handler that takes the element as a `T`.
    template <class T, class TypedHandler>
    void registerHandler(TypedHandler handler) {
        registerHandler(T::metaClass(), [handler](ModelElement const& element, Context... context) -> R {
            return handler(internal::knownAs<T>(element), context...);
        });
    }

    /// Answers `R()` for a null handle, and where no handler applies. A destroyed element and a proxy are
    /// handed on like any other.
    R visit(ModelElement const& element, Context... context) const {
        std::optional<std::size_t> const slot = findSlot(element);
        return slot ? m_handlers[*slot](element, context...) : R();
    }

private:
    std::vector<Handler> m_handlers;
};

} // namespace rq::zero
