#include "Table.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vq_bench {

std::string nameOf(Sample const& sample) {
    return std::string(sample.name) + '/' + std::to_string(sample.size);
}

void Table::ReportRuns(std::vector<Run> const& runs) {
    for (Run const& run : runs) {
        if (run.run_type != Run::RT_Iteration)
            continue;
        bool const isByWallClock = !run.run_name.time_type.empty();
        Cost cost{isByWallClock ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime(), "ns"};
        if (run.counters.contains("bytes"))
            cost = {run.counters.at("bytes"), "B"};
        cost.amount /= run.counters.at("units");

        Cost& lowest = m_costs.try_emplace(run.run_name.function_name, cost).first->second;
        lowest.amount = std::min(lowest.amount, cost.amount);
    }
}

void Table::Finalize() {
    std::puts("| work | cost | against | ratio | target | |\n|---|--:|--:|--:|---|---|");
    for (Target const& target : targets())
        if (costOf(target.subject) && costOf(target.yardstick))
            printRow(target, *costOf(target.subject), *costOf(target.yardstick));
}

Table::Cost const* Table::costOf(Sample const& sample) const {
    auto const entry = m_costs.find(nameOf(sample));
    return entry == m_costs.end() ? nullptr : &entry->second;
}

void Table::printRow(Target const& target, Cost const& cost, Cost const& yardstick) const {
    double const ratio = std::round(100 * cost.amount / yardstick.amount) / 100;
    bool const isCeiling = target.bound == Bound::AT_MOST;
    bool const isMet = isCeiling ? ratio <= target.limit : ratio >= target.limit;
    char const* const times = target.yardstick == unit ? "U" : "x";
    std::printf("| %s | %.0f %s | %.0f %s | %.2f %s | %s %g %s | %s |\n", std::string(target.work).c_str(),
                cost.amount, cost.measure, yardstick.amount, yardstick.measure, ratio, times,
                isCeiling ? "at most" : "at least", target.limit, times, isMet ? "met" : "**missed**");
}

} // namespace vq_bench
