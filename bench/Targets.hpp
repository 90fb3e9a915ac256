#pragma once

#include "Measurements.hpp"

#include <span>
#include <string_view>

namespace vq_bench {

/// A measurement at one size.
struct Sample {
    std::string_view name;
    void (*measure)(Run&);
    unsigned size = 20'000;

    constexpr Sample at(unsigned otherSize) const { return {name, measure, otherSize}; }
    bool operator==(Sample const&) const = default;

    /// Whether it starts threads, and so is timed by the wall clock and not by the processor's.
    bool isThreaded() const { return measure == buildInOneThread || measure == buildInFourThreads; }
};

enum class Bound { AT_MOST, AT_LEAST };

/// A bound on the cost of a unit of `subject`, as a multiple of the cost of one of `yardstick`.
struct Target {
    std::string_view work;
    Sample subject;
    Sample yardstick;
    double limit;
    Bound bound = Bound::AT_MOST;
};

/// U, the baseline's time to build one element.
constexpr Sample unit{"buildPlain", buildPlain};

std::span<Target const> targets();

} // namespace vq_bench
