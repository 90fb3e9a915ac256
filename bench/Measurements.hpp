#pragma once

#include "Instructions.hpp"

#include <benchmark/benchmark.h>

/// The things that are measured, each at the size `run.range(0)`.
///
/// A measurement runs once, and says in counters how many `units` of work that was. One of memory also says
/// how many `bytes` they took. Under callgrind, each also says how many `instructions` its timed work took.
namespace vq_bench {

using Run = benchmark::State;

// The size is the chart's number of states, and the unit an element.
void buildPlain(Run& run);
void build(Run& run);
void buildAsOneStep(Run& run);
void buildInOneThread(Run& run);
void buildInFourThreads(Run& run);
void heapPlain(Run& run);
void heap(Run& run);
void freeModel(Run& run);
void writeJson(Run& run);
void readJson(Run& run);
void eliminateBoxes(Run& run);
void sortContainers(Run& run);

// The size is the same, and the unit one operation or one state.
void change(Run& run);
void changeAsStep(Run& run);
void addAndUndo(Run& run);
void historyEntry(Run& run);
void readByReflection(Run& run);
void walkPlain(Run& run);
void walkStates(Run& run);
void commonAncestorPlain(Run& run);
void commonAncestor(Run& run);

// The size is the number of members, and the unit one append.
void appendToList(Run& run);
void appendToPort(Run& run);

// The size is the number of proxies in one unique list, and the unit one proxy, made and added or read.
void addProxies(Run& run);
void replaceProxies(Run& run);
void readProxies(Run& run);

// The size is the number of children of one state, and the unit one child. They are sorted by name from a
// random order, in their list, in a copy of it without an owner or as the same handles in a vector. Where
// they fit in the processor's cache, what the library adds to each comparison is not hidden by the wait for
// memory.
void sortChildrenInVector(Run& run);
void sortChildrenInList(Run& run);
void sortChildrenWithoutOwner(Run& run);

// The size is the number of states with five children each, and the unit one child. The children of each are
// sorted in the same way, in their list or in a vector.
void sortSmallListsInVectors(Run& run);
void sortSmallLists(Run& run);

// The size is the number of children of one state, and the unit one child, read through a filter that passes
// all, in a loop or in a view of the caller's, or found by its pkid, in a std::map or in a map of the
// caller's. A few thousand fit in the cache, as for sorting.
void filterChildrenInLoop(Run& run);
void filterChildrenInView(Run& run);
void findChildrenInStdMap(Run& run);
void findChildrenInMap(Run& run);

/// Has every measurement from now on read the instructions of its timed work from `dumps`.
void countInstructionsIn(Dumps& dumps);

/// Raises unless both sides build the same chart, and answer the same about it.
void checkSidesAgree(unsigned stateCount);

} // namespace vq_bench
