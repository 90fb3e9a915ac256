#pragma once

#include <string>
#include <vector>

/// The chart that is measured, told once for the library and for the baseline.
///
/// State i is child number (i-1)%8+1 of state (i-1)/8. Each state has an in port, an out port, a data symbol
/// with its variable, and a transition from its previous sibling or, for a first child, from its parent's
/// entry port. Every fifth state is parallel, and every fourth parent holds its last four children in a box.
namespace vq_bench {

constexpr unsigned childrenPerState = 8;
constexpr unsigned firstBoxedChild = 5;

inline std::u16string nameOf(char initial, unsigned number) {
    std::string const name = initial + std::to_string(number);
    return {name.begin(), name.end()};
}

/// Has `maker` build the chart of `stateCount` states.
template <class Maker>
void growChart(Maker& maker, unsigned stateCount) {
    std::vector<typename Maker::Container> states;
    states.reserve(stateCount);
    typename Maker::Container home{};
    typename Maker::OutPort previous{};

    for (unsigned i = 0; i < stateCount; ++i) {
        bool const isTop = i == 0;
        unsigned const parent = isTop ? 0 : (i - 1) / childrenPerState;
        unsigned const order = isTop ? 0 : (i - 1) % childrenPerState + 1;
        if (order == 1) {
            home = states[parent];
            previous = maker.addEntryPort(home);
        } else if (order == firstBoxedChild && parent % 4 == 0) {
            home = maker.addBox(home, nameOf('b', parent), order);
        }

        auto const& state = states.emplace_back(maker.addState(home, nameOf('s', i), order, i % 5 == 4));
        auto const inPort = maker.addInPort(state);
        auto const outPort = maker.addOutPort(state);
        maker.addData(state, nameOf('d', i));
        if (!isTop)
            maker.addTransition(states[parent], previous, inPort);
        previous = outPort;
    }
}

} // namespace vq_bench
