#pragma once

#include <vq/model/core/ModelElement.hpp>

#include <cstdint>
#include <type_traits>
#include <utility>

namespace rq::zero::internal {

/// What a change means to history.
enum class Effect : std::uint8_t {
    NONE,     ///< Only the form changed, as when a proxy gives way to its element. Not a step by itself.
    VALUE,    ///< A plain value changed. No other change depends on it.
    STRUCTURE ///< Elements, links or positions changed. It is valid only on the state that it was made on.
};

/// The smallest change to a model, in a form that runs both ways.
///
/// An edit holds whatever the model does not: the new state before it is made, the old one afterwards.
/// `toggle` exchanges the two, so it serves to do, to roll back, to undo and to redo. It must neither
/// allocate nor fail, which is why none of those can be left half done. An edit may count on being toggled
/// in the strict reverse of the order in which edits were made.
template <class T>
concept Edit = std::is_object_v<T> && requires(T edit) {
    { edit.toggle() }
    noexcept;
};

/// An edit in the change log.
class Change {
public:
    Change(Change const&) = delete;
    Change& operator=(Change const&) = delete;
    virtual ~Change() = default;

    virtual void toggle() noexcept = 0;

    Change* next = nullptr;
    ModelElement element; ///< Keeps the memory that the edit points into.
    Effect effect = Effect::NONE;
    bool isKept = true; ///< False if history is not to keep it.
    bool isPooled = false;

protected:
    Change() = default;
};

template <Edit E>
class ChangeOf final : public Change {
public:
    explicit ChangeOf(E&& edit) noexcept : m_edit(std::move(edit)) {}

    void toggle() noexcept override { m_edit.toggle(); }

private:
    E m_edit;
};

/// Changes, the one to toggle next on top. It does not own them.
class ChangeStack {
public:
    bool empty() const noexcept { return m_top == nullptr; }
    Change* top() const noexcept { return m_top; }

    void push(Change& change) noexcept { change.next = std::exchange(m_top, &change); }
    Change& pop() noexcept { return *std::exchange(m_top, m_top->next); }

    /// Toggles every change. That turns the stack over, which is the order in which to toggle them back.
    void toggle() noexcept {
        ChangeStack turned;
        while (!empty()) {
            Change& change = pop();
            change.toggle();
            turned.push(change);
        }
        *this = turned;
    }

    /// Whether a change above `bottom` meets `predicate`.
    template <class Predicate>
    bool anyOf(Predicate predicate, Change const* bottom = nullptr) const noexcept {
        for (Change const* change = m_top; change != bottom; change = change->next)
            if (predicate(*change))
                return true;
        return false;
    }

    /// Takes out the changes that meet `predicate`. The rest keep their order.
    template <class Predicate>
    ChangeStack extractIf(Predicate predicate) noexcept {
        ChangeStack extracted;
        for (Change** link = &m_top; *link;) {
            if (predicate(**link))
                extracted.push(*std::exchange(*link, (*link)->next));
            else
                link = &(*link)->next;
        }
        return extracted;
    }

private:
    Change* m_top = nullptr;
};

} // namespace rq::zero::internal
