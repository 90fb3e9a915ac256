#pragma once

#include <vq/model/core/Uuid.hpp>
#include <vq/model/values/Hash.hpp>

#include <boost/optional/optional.hpp>

#include <functional>
#include <string>

namespace rq::zero {

/// Says which element a proxy stands for.
struct ProxyId {
    ProxyId(std::u16string className, std::u16string uuid, boost::optional<std::u16string> modelName = {})
        : className(std::move(className)), uuid(std::move(uuid)), modelName(std::move(modelName)) {}

    ProxyId(std::u16string className, boost::uuids::uuid const& uuid,
            boost::optional<std::u16string> modelName = {})
        : ProxyId(std::move(className), uuidToText(uuid), std::move(modelName)) {}

    bool operator==(ProxyId const&) const = default;

    /// The qualified name of the element's class, as in "ir.ContainerInPort".
    std::u16string className;
    std::u16string uuid;
    /// Present, though perhaps empty, when the element belongs to another model.
    boost::optional<std::u16string> modelName;
};

} // namespace rq::zero

template <>
struct std::hash<rq::zero::ProxyId> {
    std::size_t operator()(rq::zero::ProxyId const& id) const noexcept {
        using namespace rq::zero;
        return combineHash(hashOf(id.className), hashOfRange(id.uuid));
    }
};
