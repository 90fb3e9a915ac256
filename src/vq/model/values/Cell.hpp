#pragma once

#include <vq/model/values/Hash.hpp>

#include <cstddef>
#include <typeinfo>
#include <utility>

namespace rq::zero::internal {

/// What can be done with a heap cell that holds a `T`, without knowing `T`. A cell may be null, except for
/// the hasher.
struct CellOperations {
    // The type is looked up by a function rather than kept as the address of its `type_info`: GCC puts the
    // `type_info` of a class that is only declared into the group of the table that takes its address, and
    // the linker can then keep another file's copy of the table without it.
    template <class T>
    static std::type_info const& typeOf() noexcept {
        return typeid(T);
    }

    template <class T>
    static void genericDeleter(void* cell) noexcept {
        delete static_cast<T*>(cell);
    }

    template <class T>
    static void* genericCloner(void const* cell) {
        return cell ? new T(*static_cast<T const*>(cell)) : nullptr;
    }

    template <class T>
    static bool genericComparator(void const* left, void const* right) {
        return left && right ? *static_cast<T const*>(left) == *static_cast<T const*>(right) : left == right;
    }

    template <class T>
    static std::size_t genericHasher(void const* cell) {
        return hashOf(*static_cast<T const*>(cell));
    }
};

/// Owns one copyable value of any type.
class Cell {
public:
    template <class T>
    Cell(std::in_place_t, T const& value) : m_table(&tableOf<T>), m_value(new T(value)) {}

    Cell(Cell const& other) : m_table(other.m_table), m_value(m_table->cloner(other.m_value)) {}
    Cell(Cell&& other) noexcept : m_table(other.m_table), m_value(std::exchange(other.m_value, nullptr)) {}

    Cell& operator=(Cell other) noexcept {
        std::swap(m_table, other.m_table);
        std::swap(m_value, other.m_value);
        return *this;
    }

    ~Cell() { m_table->deleter(m_value); }

    /// Null if the cell holds something else.
    template <class T>
    T const* get() const noexcept {
        return holdsSameTypeAs(tableOf<T>) ? static_cast<T const*>(m_value) : nullptr;
    }

    bool operator==(Cell const& other) const {
        return holdsSameTypeAs(*other.m_table) && m_table->comparator(m_value, other.m_value);
    }

    std::size_t hash() const { return m_value ? m_table->hasher(m_value) : 0; }

private:
    struct Table {
        std::type_info const& (*type)() noexcept;
        void (*deleter)(void*) noexcept;
        void* (*cloner)(void const*);
        bool (*comparator)(void const*, void const*);
        std::size_t (*hasher)(void const*);
    };

    template <class T>
    static constexpr Table tableOf{CellOperations::typeOf<T>, CellOperations::genericDeleter<T>,
                                   CellOperations::genericCloner<T>, CellOperations::genericComparator<T>,
                                   CellOperations::genericHasher<T>};

    /// A table is usually the very one, unless the two cells were made on either side of a library's border.
    bool holdsSameTypeAs(Table const& table) const noexcept {
        return m_table == &table || m_table->type() == table.type();
    }

    Table const* m_table;
    void* m_value;
};

} // namespace rq::zero::internal
