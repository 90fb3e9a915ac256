#pragma once

#include <vq/model/io/json/Node.hpp>
#include <vq/model/io/json/Plans.hpp>

#include <initializer_list>
#include <span>

/// Plain values from their nodes. What does not fit is thrown as a `Fault`.
namespace rq::zero::io::json {

boost::uuids::uuid readUuid(Node const& node);
std::u16string readText(Node const& node);

/// One value of an attribute.
Value readValue(PropertyPlan const& plan, Node const& node);

/// Refuses an object that repeats a key, or has one outside `names`.
void checkKeys(Node const& object, std::initializer_list<std::string_view> names);

/// Matches the keys of one object with the properties of its class or struct.
class KeyMatcher {
public:
    KeyMatcher(std::span<PropertyPlan const> plans, meta::Type const& type) noexcept
        : m_plans(plans), m_type(type) {}

    /// Refuses a key that is unknown, or was matched before.
    PropertyPlan const& match(Node const& key);

private:
    std::span<PropertyPlan const> m_plans;
    meta::Type m_type;
    meta::PropertyBits m_matched;
    std::size_t m_next = 0; ///< Where the search starts, since keys mostly come in the order of the plans.
};

} // namespace rq::zero::io::json
