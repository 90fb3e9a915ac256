#pragma once

#include <vq/model/io/json/Node.hpp>
#include <vq/model/io/json/Plans.hpp>

#include <boost/unordered/unordered_flat_map.hpp>

#include <string_view>
#include <vector>

namespace rq::zero::io::json {

/// Creates the elements of one text: first the tree, and then, when every target exists, the references.
///
/// What is wrong is thrown as a `Fault`, and what was made by then is for the caller's transaction to undo.
class TreeReader {
public:
    TreeReader(Model model, std::size_t expectedCount);

    ModelElement read(Node const& root);

private:
    /// An element, which its model keeps, and the object that it was made from.
    struct Entry {
        Element* element;
        Node const* object;
    };

    /// What the text gives for one containment or reference.
    struct Relation {
        Element* owner;
        PropertyPlan const* plan;
        Node const* value;
    };

    ModelElement readElement(Node const& object, std::size_t depth);

    /// With its attributes. Its relations are added to `m_relations`.
    ModelElement create(Node const& object);
    ModelElement readProxy(Node const& object);
    ClassPlan const& readClass(Node const& node);

    void linkOrPutOff(Relation const& relation);
    void link(Relation const& relation);
    /// Answers whether `relation` holds `target` already, which the other end, a list, has put there.
    bool checkOtherEnd(Relation const& relation, Entry const& target, Node const& node);

    /// Gives `relation` the elements that `readTarget` makes of its nodes. A null element is one that it
    /// holds already.
    template <class ReadTarget>
    void fill(Relation const& relation, ReadTarget const& readTarget);

    Model m_model;
    Plans m_plans;
    boost::unordered_flat_map<std::string_view, ClassPlan const*> m_classes;
    boost::unordered_flat_map<boost::uuids::uuid, Entry, services::hashers::RQ0Hasher> m_entries;
    std::vector<Relation> m_relations; ///< Those of the elements that are being read, innermost last.
    std::vector<Relation> m_referenceLists;
    std::vector<Relation> m_singleReferences;
    std::vector<boost::uuids::uuid> m_uuids; ///< These two are for `link`, and kept for their memory.
    std::vector<Entry> m_targets;
};

} // namespace rq::zero::io::json
