/*
 * Links a type and its package in both directions, and derives the qualified name from that
 * package.
 */
#include <vq/model/meta/Package.hpp>
#include <vq/model/meta/Type.hpp>

namespace rq::zero::meta {

std::u16string Type::Impl::getQualifiedName() const {
    return qualify(m_package, getName());
}

void Type::Impl::setOwningPackage(Package const& package) {
    thawed(m_package) = package;
    package->thawed(package->m_types).emplace_back(this);
}

} // namespace rq::zero::meta
