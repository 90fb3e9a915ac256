/*
 * Defines the handles of the standard primitive types and maps C++ types to them. The handles
 * start out null and are filled while the `MetaRegistry` singleton is built.
 */
#include <vq/model/meta/MetaRegistry.hpp>
#include <vq/model/meta/StandardTypes.hpp>

namespace rq::zero::meta {
namespace {

// Takes the handle by reference so that it is copied after `getInstance` has filled it; by value,
// the very first call would return null.
Type filled(PrimitiveType const& standardType) {
    MetaRegistry::getInstance();
    return standardType;
}

} // namespace

// With `constinit` no dynamic initialiser can run late and reset a handle that another file's
// start-up code has already caused to be filled.
constinit PrimitiveType StandardTypes::booleanMeta;
constinit PrimitiveType StandardTypes::realMeta;
constinit PrimitiveType StandardTypes::stringMeta;
constinit PrimitiveType StandardTypes::integerMeta;
constinit PrimitiveType StandardTypes::unlimitedNaturalMeta;
constinit PrimitiveType StandardTypes::uinteger64Meta;

// clang-format off
template <> Type typeOf<bool>()           { return filled(StandardTypes::booleanMeta); }
template <> Type typeOf<double>()         { return filled(StandardTypes::realMeta); }
template <> Type typeOf<std::u16string>() { return filled(StandardTypes::stringMeta); }
template <> Type typeOf<int>()            { return filled(StandardTypes::integerMeta); }
template <> Type typeOf<unsigned int>()   { return filled(StandardTypes::unlimitedNaturalMeta); }
template <> Type typeOf<unsigned long>()  { return filled(StandardTypes::uinteger64Meta); }
// clang-format on

} // namespace rq::zero::meta
