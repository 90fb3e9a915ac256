/*
 * Lists the performance targets as constant data, each row pairing a subject with a yardstick and
 * a limit on the ratio of their unit costs. The yardstick is the plain build, a plain counterpart
 * of the same work, or the same work at a smaller size. The table drives the whole bench: main.cpp
 * registers the samples that its rows name, and Table.cpp looks their costs up again to print the
 * rows, so a new row needs no registration of its own.
 */
#include "Targets.hpp"

namespace vq_bench {
namespace {

// A sample is identified by name, function and size together, but its cost is stored by name and
// size alone, so two functions must not share a name. Equal samples are measured once: build at
// the default 20,000 serves both its own row against U and the small side of its growth row.
constexpr Sample building{"build", build};
constexpr Sample writing{"writeJson", writeJson};
constexpr Sample reading{"readJson", readJson};
constexpr Sample unboxing{"eliminateBoxes", eliminateBoxes};
constexpr Sample adding{"addAndUndo", addAndUndo};
// This sample and the two after it appear only in growth rows, which set the sizes 1,250 and
// 20,000 themselves, so the default size carried here has no effect.
constexpr Sample addingProxies{"addProxies", addProxies};
constexpr Sample readingProxies{"readProxies", readProxies};
constexpr Sample replacingProxies{"replaceProxies", replaceProxies};
// Used only through at(), with 32,000 and 4,000 children, so that each list is compared with a
// vector of its own length.
constexpr Sample sortingInVector{"sortChildrenInVector", sortChildrenInVector};

// Compares one sample with itself at two sizes. Costs are per unit, so work that is linear in its
// units gives a ratio near 1, while quadratic work from 20,000 to 200,000 would give about 10 and
// miss a limit of 2.5.
constexpr Target growth(std::string_view work, Sample sample, unsigned small, unsigned large, double limit) {
    // The large size is the subject and the small one the yardstick; swapped, growth would show as
    // a ratio below 1 and pass. The bound keeps its default, AT_MOST.
    return {work, sample.at(large), sample.at(small), limit};
}

// clang-format off
constexpr Target table[] = {
    {"build, no history, per element",             building,                               unit, 4},
    {"build as one step of history, per element",  {"buildAsOneStep", buildAsOneStep},     unit, 5},
    {"change one attribute, no history",           {"change", change},                     unit, 1},
    {"change one attribute as a step of history",  {"changeAsStep", changeAsStep},         unit, 3.5},
    {"add a state as one step, then undo",         adding,                                 unit, 20},
    {"read a stored property by reflection",       {"readByReflection", readByReflection}, unit, 0.5},
    {"write JSON, per element",                    writing,                                unit, 6},
    {"read JSON, per element",                     reading,                                unit, 15},
    {"eliminate all boxes, per element",           unboxing,                               unit, 1},
    {"sort all containers, per element",           {"sortContainers", sortContainers},     unit, 1},

    {"walk states and transitions, per state, against plain structs",
        {"walk", walkStates}, {"walkPlain", walkPlain}, 3},
    {"lowest common ancestor, against plain structs",
        {"commonAncestor", commonAncestor}, {"commonAncestorPlain", commonAncestorPlain}, 3},
    {"live heap per element, against plain structs",
        {"heap", heap}, {"heapPlain", heapPlain}, 2},

    growth("add and undo, 200,000 states against 2,000",       adding,                         2'000,  200'000, 2),
    growth("its history entry, 200,000 states against 2,000",  {"historyEntry", historyEntry}, 2'000,  200'000, 1),
    growth("build, 200,000 states against 20,000",             building,                       20'000, 200'000, 2.5),
    growth("write JSON, 200,000 states against 20,000",        writing,                        20'000, 200'000, 2.5),
    growth("read JSON, 200,000 states against 20,000",         reading,                        20'000, 200'000, 2.5),
    growth("eliminate boxes, 200,000 states against 20,000",   unboxing,                       20'000, 200'000, 2.5),
    growth("free the model, 200,000 states against 20,000",    {"freeModel", freeModel},       20'000, 200'000, 2.5),
    growth("append to a list, 100,000 members against 1,000",  {"appendToList", appendToList}, 1'000,  100'000, 2),
    growth("append to a port, 100,000 members against 1,000",  {"appendToPort", appendToPort}, 1'000,  100'000, 2),
    growth("add new proxies to a list, 20,000 against 1,250",  addingProxies,                  1'250,  20'000,  1.5),
    growth("read proxies in a list, 20,000 against 1,250",     readingProxies,                 1'250,  20'000,  1.5),
    growth("elements take their proxies' places, 20,000 against 1,250", replacingProxies,   1'250,  20'000,  1.5),

    {"sort 32,000 children by name, in their list against a vector of them",
        {"sortChildrenInList", sortChildrenInList, 32'000}, sortingInVector.at(32'000), 1.1},
    {"sort 4,000 children by name, in a list without an owner against a vector of them",
        {"sortChildrenWithoutOwner", sortChildrenWithoutOwner, 4'000}, sortingInVector.at(4'000), 1.1},
    {"sort the 5 children of each of 2,000 states by name, in their lists against vectors of them",
        {"sortSmallLists", sortSmallLists, 2'000}, {"sortSmallListsInVectors", sortSmallListsInVectors, 2'000}, 2},

    {"read 2,000 children through a filter of the caller's, in a view against a loop over their list",
        {"filterChildrenInView", filterChildrenInView, 2'000},
        {"filterChildrenInLoop", filterChildrenInLoop, 2'000}, 3},
    {"find 2,000 children by pkid, in a map of the caller's against a std::map of the same handles",
        {"findChildrenInMap", findChildrenInMap, 2'000}, {"findChildrenInStdMap", findChildrenInStdMap, 2'000}, 1.4},

    {"time of one thread against four, per element built",
        {"buildInOneThread", buildInOneThread}, {"buildInFourThreads", buildInFourThreads}, 3, Bound::AT_LEAST},
};
// clang-format on

} // namespace

// The span views an array of static storage, so it stays valid for the whole program. Row order is
// also the order of the printed table.
std::span<Target const> targets() {
    return table;
}

} // namespace vq_bench
