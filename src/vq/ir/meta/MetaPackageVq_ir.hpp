#pragma once

#include <vq/model/meta/AbstractMetaPackage.hpp>

#include <cstddef>
#include <variant>
#include <vector>

namespace rq::zero::meta {
class PropertySerializerRegistry;
}

namespace VQ {

namespace ir::metamodel {
class Member;
}

/// The IR's metamodel: a meta object for each row of the table in `Metamodel.cpp`.
class MetaPackageVq_ir : public rq::zero::meta::AbstractMetaPackage {
public:
    /// Registers the metamodel on the first call, which any use of an IR class makes. Call it yourself before
    /// looking IR types up by name. Safe from several threads at once; if it raises, the next call tries
    /// again.
    static MetaPackageVq_ir* getInstance();

    std::size_t getMemberCount() const noexcept { return m_members.size(); }

    /// The members are numbered in the order of the table. Raises `PositionOutOfRange`.
    rq::zero::meta::Element getMember(std::size_t number) const;

    /// The same for a caller that knows the member's kind, such as `meta::Class`.
    template <class Kind>
    Kind const& member(std::size_t number) const {
        return std::get<Kind>(m_members.at(number));
    }

private:
    using MetaRegistry = rq::zero::meta::MetaRegistry;
    using SerializerRegistry = rq::zero::meta::PropertySerializerRegistry;
    using Row = ir::metamodel::Member;
    using AnyMember =
        std::variant<rq::zero::meta::Package, rq::zero::meta::Class, rq::zero::meta::DataType,
                     rq::zero::meta::PrimitiveType, rq::zero::meta::Enum, rq::zero::meta::EnumLiteral,
                     rq::zero::meta::Operation, rq::zero::meta::Property>;

    [[gnu::noinline]] MetaPackageVq_ir() { initialize(); }

    /// Creates every meta object, then links and registers them, then publishes the whole.
    void initialize();

    AnyMember instantiate(Row const& row, MetaRegistry const& registry);
    rq::zero::meta::Property instantiateProperty(Row const& row);
    rq::zero::meta::Operation instantiateOperation(Row const& row);

    void weave(Row const& row, MetaRegistry& registry, SerializerRegistry& serializers);
    void weaveType(Row const& row, MetaRegistry& registry);
    void weaveProperty(Row const& row, MetaRegistry const& registry);
    void weaveOperation(Row const& row, MetaRegistry const& registry);

    template <class Kind>
    Kind objectOf(Row const& row) const;
    rq::zero::meta::Type typeOf(Row const& row, MetaRegistry const& registry) const;

    std::vector<AnyMember> m_members;
};

} // namespace VQ
