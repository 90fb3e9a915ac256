#pragma once

#include <vq/model/core/Builder.hpp>

#include <concepts>
#include <memory>
#include <type_traits>

namespace rq::zero {

/// Whether `B` is the builder of `T` or of a subclass, as far as its type tells. A plain
/// `ModelElement::Builder` may be either, and is checked when it is handed over.
template <class B, class T>
concept BuilderOf = std::same_as<B, ModelElement::Builder> || SubclassOf<typename B::Product, T>;

namespace internal {

/// Raises unless there is a builder, and it builds `metaClass` or a subclass.
ModelElement::Builder& checkBuilds(ModelElement::Builder* builder, meta::Class const& metaClass);

} // namespace internal

/// Refers to a builder of `T` or of a subclass, which the caller keeps. Any such builder converts to it.
template <class T>
class BuilderReference {
public:
    template <class B>
    requires SubclassOf<typename std::remove_reference_t<B>::Product, T> BuilderReference(B&& builder)
        : m_builder(builder) {}

    template <class B>
    requires std::same_as<std::remove_reference_t<B>, ModelElement::Builder> BuilderReference(B&& builder)
        : BuilderReference(&builder) {}

    template <BuilderOf<T> B>
    BuilderReference(B* builder) : m_builder(internal::checkBuilds(builder, T::metaClass())) {}

    ModelElement::Builder& get() const noexcept { return m_builder; }

private:
    ModelElement::Builder& m_builder;
};

/// Owns a builder of `T` or of a subclass, on its way into its parent's builder. A `std::unique_ptr` to any
/// such builder converts to it.
template <class T>
class NestedBuilder {
public:
    template <BuilderOf<T> B>
    NestedBuilder(std::unique_ptr<B>&& builder) {
        internal::checkBuilds(builder.get(), T::metaClass());
        m_builder = std::move(builder);
    }

    std::unique_ptr<ModelElement::Builder> release() noexcept { return std::move(m_builder); }

private:
    std::unique_ptr<ModelElement::Builder> m_builder;
};

} // namespace rq::zero
