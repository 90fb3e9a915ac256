#pragma once

#include <vq/model/meta/Type.hpp>

#include <string>

namespace rq::zero::meta {

/// The framework's own primitive types. The handles are filled when the `MetaRegistry` is first asked for,
/// which `typeOf` sees to.
struct StandardTypes {
    static PrimitiveType booleanMeta;
    static PrimitiveType realMeta;
    static PrimitiveType stringMeta;
    static PrimitiveType integerMeta;
    static PrimitiveType unlimitedNaturalMeta;
    static PrimitiveType uinteger64Meta;
};

// clang-format off
template <> Type typeOf<bool>();
template <> Type typeOf<double>();
template <> Type typeOf<std::u16string>();
template <> Type typeOf<int>();
template <> Type typeOf<unsigned int>();
template <> Type typeOf<unsigned long>();
// clang-format on

} // namespace rq::zero::meta
