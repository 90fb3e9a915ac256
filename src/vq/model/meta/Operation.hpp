/*
 * Describes a member function by its owner, its flags and the invoker that carries out the call.
 * The setters work until the metamodel is registered. The operation shares ownership of its
 * invoker and hands it out as a bare pointer.
 */
#pragma once

#include <vq/model/meta/TypedElement.hpp>

#include <memory>

namespace rq::zero::meta {

// Declared only, because `Invoker.hpp` includes this header; a `shared_ptr` member does not need
// the complete type.
class AbstractMethodInvoker;

/// A member function of a class that can be called by reflection. Its type is that of its result.
class Operation::Impl final : public TypedElement::Impl {
public:
    void setOwningType(StructuredType const& type) {
        thawed(m_owningType) = type;
        // Neither side may be frozen. Call this once for an operation, as a second call appends a
        // second entry.
        type->thawed(type->m_operations).emplace_back(this);
    }

    bool getIsAbstract() const noexcept { return m_isAbstract; }
    void setIsAbstract(bool isAbstract) { thawed(m_isAbstract) = isAbstract; }

    bool getIsStatic() const noexcept { return m_isStatic; }
    void setIsStatic(bool isStatic) { thawed(m_isStatic) = isStatic; }

    bool getIsPublic() const noexcept { return m_isPublic; }
    void setIsPublic(bool isPublic) { thawed(m_isPublic) = isPublic; }

    bool getIsEvent() const noexcept { return m_isEvent; }
    void setIsEvent(bool isEvent) { thawed(m_isEvent) = isEvent; }

    // Null until `setInvoker` has supplied one.
    AbstractMethodInvoker* getInvoker() const noexcept { return m_invoker.get(); }
    void setInvoker(std::shared_ptr<AbstractMethodInvoker> invoker) {
        thawed(m_invoker) = std::move(invoker);
    }

private:
    bool m_isAbstract = false;
    bool m_isStatic = false;
    bool m_isPublic = false;
    bool m_isEvent = false;
    std::shared_ptr<AbstractMethodInvoker> m_invoker;
};

} // namespace rq::zero::meta
