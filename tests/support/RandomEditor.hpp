#pragma once

#include <vq/ir.hpp>

#include <cstddef>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace vq_test {

/// Makes every kind of edit that a caller can, to whichever elements chance picks.
///
/// It is careless on purpose. Now and then it hands over an element that is null, destroyed, of another class
/// or of another model, or a position that does not exist, so many of its edits are refused.
class RandomEditor {
public:
    /// Edits whatever models `models` holds at the time. Without `usesProxies` it makes none.
    RandomEditor(unsigned seed, std::vector<rq::zero::Model> const& models, bool usesProxies);

    /// One edit that the library promises to make whole or not at all. False if it was refused.
    bool tryToEdit();

    /// Reads some elements as a caller would, which resolves the proxies that can be.
    void read();

    /// The kind of the latest edit.
    char const* lastEdit() const { return m_lastEdit; }

    /// A number below `bound`. Unlike the standard distributions, it is the same with every library.
    std::size_t below(std::size_t bound) { return m_random() % bound; }
    bool oneIn(std::size_t count) { return below(count) == 0; }

private:
    using Element = rq::zero::ModelElement;
    using Class = rq::zero::meta::Class;
    using Property = rq::zero::meta::Property;
    using Model = rq::zero::Model;

    /// A property of an element.
    struct Slot {
        Element owner;
        Property property;
    };

    // The edits

    void create();
    void setAttribute();
    void editRelation();
    void setReference(Slot const& slot);
    void editCollection(Slot const& slot);
    void editSequence(Slot const& slot);
    void editTypedList();
    void fileInObjectMap();
    void editSizes();
    void linkByProxies();
    void destroy();
    void transform();
    void reload();
    void lookUp();

    std::unique_ptr<Element::Builder> builderOf(Class const& metaClass, Model const& model, int depth);
    void link(Slot const& slot, Element const& target);

    // The choices

    template <class Range>
    auto anyOf(Range const& choices) {
        return *(std::begin(choices) + static_cast<std::ptrdiff_t>(below(std::size(choices))));
    }

    /// A live element of `type`, in `model` if one is given. Null if there is none.
    Element anyLive(rq::zero::meta::Type const& type, Model const& model = {});
    /// Mostly a live element of `type` in `model`, but it may be anything.
    Element anyTarget(rq::zero::meta::Type const& type, Model const& model);
    Element anyTarget(Slot const& slot) {
        return anyTarget(slot.property->getType(), slot.owner->getModel());
    }
    /// Either end of the relation in focus, in any element that has it.
    Slot anySlot();
    /// Any property that holds elements and can be edited.
    Property anyRelation();
    Class anyConcreteClass(rq::zero::meta::Type const& type);
    /// Without a payload if the editor knows no value of that type.
    rq::zero::Value anyValue(rq::zero::meta::Type const& type);
    boost::uuids::uuid anyUuid();

    template <class T>
    T anyLive() {
        return rq::zero::cast<T>(anyLive(T::metaClass()));
    }

    Element proxyFor(Element const& element, Model const& holder);

    std::mt19937 m_random;
    std::vector<Model> const& m_models;
    bool m_usesProxies;
    /// Faults hide where edits meet, so the editor stays with one relation for a while.
    Property m_focus = anyRelation();
    std::vector<Element> m_keepsakes; ///< Handles kept from earlier edits, whatever has become of them.
    char const* m_lastEdit = "none";
};

} // namespace vq_test
