/*
 * Links packages into a tree and builds dotted names by recursing up to the root.
 */
#include <vq/model/meta/Package.hpp>

namespace rq::zero::meta {

std::u16string Package::Impl::getQualifiedName() const {
    return qualify(m_parent, getName());
}

void Package::Impl::setParentPackage(Package const& parent) {
    thawed(m_parent) = parent;
    parent->thawed(parent->m_subpackages).emplace_back(this);
}

std::u16string qualify(Package const& package, std::u16string const& name) {
    std::u16string const prefix = package ? package->getQualifiedName() : u"";
    // `Chart` in package `ir` gives `ir.Chart`; an empty prefix adds no leading point.
    return prefix.empty() ? name : prefix + u'.' + name;
}

} // namespace rq::zero::meta
