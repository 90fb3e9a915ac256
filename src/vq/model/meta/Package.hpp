#pragma once

#include <vq/model/meta/Handles.hpp>

#include <string>
#include <vector>

namespace rq::zero::meta {

/// A namespace of types.
class Package::Impl final : public MetaObject {
public:
    /// The names from the root down, joined by points. An unnamed package adds nothing.
    std::u16string getQualifiedName() const;

    std::u16string const& getUri() const noexcept { return m_uri; }
    void setUri(std::u16string uri) { thawed(m_uri) = std::move(uri); }

    Package const& getParentPackage() const noexcept { return m_parent; }
    void setParentPackage(Package const& parent);

    std::vector<Package> const& getSubpackages() const noexcept { return m_subpackages; }
    std::vector<Type> const& getOwnedTypes() const noexcept { return m_types; }

private:
    friend class Type::Impl;

    std::u16string m_uri;
    Package m_parent;
    std::vector<Package> m_subpackages;
    std::vector<Type> m_types;
};

/// `name` as it is written from outside `package`, which may be null.
std::u16string qualify(Package const& package, std::u16string const& name);

} // namespace rq::zero::meta
