#pragma once

#include <span>
#include <string_view>
#include <variant>

/// The kinds of row in the metamodel's table. Types and properties are named by their plain names.
namespace VQ::ir::metamodel {

using Text = std::string_view;

struct Package {
    Text name{};
    Text parent{};
    Text uri{};
    Text uuid{};
};

struct Class {
    Text name{};
    Text base{}; ///< Empty for a class that derives from the framework's element.
    bool isAbstract = false;
    bool hasDestroyHook = false; ///< Whether its `aboutToDestroy` is written by hand.
    Text uuid{};
    Text doc{};
};

/// A struct. Its properties are its fields.
struct DataType {
    Text name{};
    Text uuid{};
    Text doc{};
};

/// A link to an object in memory, which never persists.
struct Primitive {
    Text name{};
    Text payload{}; ///< The C++ type.
    bool hasSerializer = true;
    Text uuid{};
};

/// A primitive type that the framework must have.
struct FrameworkType {
    Text name{};
};

/// Its first literal is the default.
struct Enum {
    Text name{};
    Text uuid{};
};

struct Literal {
    Text name{};
    int value = 0;
    Text uuid{};
};

/// A const member function without parameters, which each concrete subclass defines by hand.
struct Operation {
    Text name{};
    Text type{};
    Text uuid{};
    Text doc{};
};

/// How a property departs from a stored, writable, ordered and unique single value.
enum Trait : unsigned {
    many = 1U << 0,
    composite = 1U << 1, ///< The owner contains what the property holds.
    derived = 1U << 2,   ///< Its getter is written by hand, and so is its setter unless it is read-only.
    readOnly = 1U << 3,
    transient = 1U << 4,
    unordered = 1U << 5,
    nonUnique = 1U << 6,
    customSetter = 1U << 7, ///< It is stored, but its setter is written by hand.
    computed = derived | readOnly | transient
};

struct Property {
    Text name{};
    Text type{};
    unsigned traits = 0;
    Text opposite{}; ///< The property of `type` at the other end of the association.
    Text key{};      ///< Makes it a map, by this property of `type`.
    Text subsets{};  ///< Makes it a view of this list of the same class.
    Text uuid{};     ///< If empty, it is derived from the property's qualified name.
    Text doc{};

    constexpr bool is(Trait trait) const { return (traits & trait) == trait; }
    constexpr bool isCollection() const { return is(many) || !key.empty(); }
};

using Row =
    std::variant<Package, Class, DataType, Primitive, FrameworkType, Enum, Literal, Operation, Property>;

/// The table. A row's position is the number of its member in the meta package.
std::span<Row const> rows();

} // namespace VQ::ir::metamodel
