/*
 * Models a chart as a tree in which unique_ptrs own downwards: a Chart owns its top Container, and
 * a Container owns its children, ports, transitions and symbols. Raw pointers run back up to
 * parents and charts, and across between ports and transitions. Nothing here keeps the two
 * directions in step, so code that links or removes an element has to update both ends itself.
 * Destroying the chart frees the whole tree, and no destructor here follows a raw pointer.
 */
#pragma once

#include <boost/uuid/uuid.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

/// The baseline: the stored fields of the IR's classes as plain structs, with no transactions, counts or
/// checks.
namespace vq_bench::plain {

struct Chart;
struct Container;
struct Symbol;
struct Transition;

// Each element has its own heap block, so a raw pointer to it, such as Transition::srcPort, stays
// good when the vector grows and moves its unique_ptrs.
template <class T>
using Owned = std::vector<std::unique_ptr<T>>;

struct Tag {
    boost::uuids::uuid uuid;
    int type = 0;
    void* impl = nullptr;
};

struct Object {
    // Needed because elements are deleted through base pointers: a list of Containers can hold a
    // State or a Box, and a list of Symbols a Data. Declaring it also drops the implicit move, and
    // the tags cannot be copied, so an Object stays where it was made.
    virtual ~Object() = default;

    boost::uuids::uuid uuid;
    unsigned pkid = 0;
    unsigned number = 0;
    Chart* chart = nullptr;
    std::u16string description;
    std::map<int, std::unique_ptr<Tag>> tags;
    bool hasDbObject = false;
};

struct Port : Object {
    Container* parent = nullptr;
    Port* partner = nullptr;
    std::u16string label;
    std::vector<Transition*> transitions;
};

struct Transition : Object {
    bool hasCondition = false, hasTrigger = false, isVariant = false;
    bool hasTransitionAction = false, hasTransitionActionOrComment = false;
    bool hasConditionAction = false, hasConditionActionOrComment = false;
    Container* parent = nullptr;
    Port* srcPort = nullptr;
    Port* dstPort = nullptr;
    std::u16string label, conditionString;
    unsigned executionOrder = 0;
};

struct FixPtProps {
    double bias = 0, slope = 0;
    unsigned wordLength = 0;
    int exponent = 0, dataTypeOverride = 0;
    bool isSigned = false, isScaledDouble = false;
};

struct Variable {
    boost::uuids::uuid uuid;
    Symbol* symbol = nullptr;
    Variable* uniqueInitParam = nullptr;
    void *rangeMinimumAsDefined = nullptr, *rangeMaximumAsDefined = nullptr;
    void *initialValueAsDefined = nullptr, *initialValueAsDouble = nullptr;
    FixPtProps initValueFixptProps;
    std::u16string initialValueText;
    double min = 0, max = 0;
    std::vector<std::uint64_t> sizeInfo;
    std::uint64_t paramIndexForInitFromWorkspace = 0;
    int dataType = 0;
    bool isInitValScalar = false, isInitValueFixpt = false, isInitFromWorkspace = false;
    bool isCompiledInitialValueEmpty = false, isInitialValueFieldEmpty = false;
    bool isComplex = false, isFixedPointType = false, isStringType = false;
};

struct Symbol : Object {
    Container* parent = nullptr;
    std::u16string name;
    std::unique_ptr<Variable> variable;
};

struct Data : Symbol {
    int scope = 1;
    bool hasOutputState = false, isMappedToSubchart = false, isMappedToActionSubsysOutput = false;
    bool isKOPSType = false, isModelOutput = false, saveToWorkspace = false;
    bool isParentedByActionState = false, isTunable = false, isIncludedInStateConfig = false;
};

struct Container : Object {
    int actionLanguage = 0;
    Container* parent = nullptr;
    std::u16string name;
    Owned<Container> containers;
    // Held through the common base, which has no ports or parent, so reaching those takes a cast
    // to a derived type.
    Owned<Object> junctions;
    Owned<Port> inPorts, outPorts, exitPorts, entryPorts;
    std::unique_ptr<Port> reentryPort, duringPort;
    Owned<Transition> transitions;
    Owned<Symbol> symbols;
};

struct Box : Container {
    unsigned executionOrder = 0;
};

struct State : Container {
    void *entry = nullptr, *during = nullptr, *exit = nullptr;
    unsigned executionOrder = 0;
    bool isParallel = false, history = false;
    bool hasExplicitEntryActions = false, hasExplicitActivityActions = false, hasExplicitExitActions = false;
};

/// Without the chart's own settings, which it has only once.
struct Chart {
    boost::uuids::uuid uuid;
    std::unique_ptr<Container> top;
    // Owns nothing: an entry must go when its object does. Being declared after top, the map is
    // destroyed before the tree it points into.
    std::map<unsigned, Object*> objectMap;
    std::size_t elementCount = 1;
};

std::unique_ptr<Chart> buildChart(unsigned stateCount);

/// In order of creation.
std::vector<State const*> statesOf(Chart const& chart);

/// Follows every transition that starts in or below `container`, and sums the pkids of the destinations.
std::size_t walk(Container const& container);

Container const* lowestCommonAncestor(Container const* first, Container const* second);

} // namespace vq_bench::plain
