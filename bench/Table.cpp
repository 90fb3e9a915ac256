/*
 * Reduces benchmark runs to a cost per unit and judges a target by the ratio of two such costs.
 * While the benchmarks run, ReportRuns stores the lowest cost by sample name; Finalize then looks
 * up subject and yardstick by name and prints a row. The names match because main.cpp registers
 * each sample under nameOf, which gives the undivided size even in a smoke run.
 */
#include "Table.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace vq_bench {
namespace {

double counterOf(benchmark::BenchmarkReporter::Run const& run, char const* name) {
    auto const counter = run.counters.find(name);
    if (counter == run.counters.end())
        throw std::logic_error(run.benchmark_name() + " did not count its " + name + ".");
    return counter->second;
}

} // namespace

std::string nameOf(Sample const& sample) {
    return std::string(sample.name) + '/' + std::to_string(sample.size);
}

void Table::ReportRuns(std::vector<Run> const& runs) {
    for (Run const& run : runs) {
        if (run.run_type != Run::RT_Iteration)
            continue;
        Cost const cost = unitCostOf(run);
        // An existing entry is left alone by try_emplace, so runs of 120, 95 and 110 end as 95.
        Cost& lowest = m_costs.try_emplace(run.run_name.function_name, cost).first->second;
        lowest.amount = std::min(lowest.amount, cost.amount);
    }
}

void Table::Finalize() {
    std::printf("| work | %s | against | ratio | target | |\n|---|--:|--:|--:|---|---|\n",
                m_isByInstructions ? "instructions" : "cost");
    for (Target const& target : targets())
        if (costOf(target.subject) && costOf(target.yardstick))
            printRow(target, *costOf(target.subject), *costOf(target.yardstick));
}

Table::Cost Table::unitCostOf(Run const& run) const {
    double const units = counterOf(run, "units");
    if (run.counters.contains("bytes"))
        return {counterOf(run, "bytes") / units, " B"};
    if (m_isByInstructions)
        return {counterOf(run, "instructions") / units, ""};
    // The time type is filled in by UseRealTime, which main.cpp calls for threaded samples. Both
    // adjusted times are per iteration and in the run's time unit, nanoseconds by default, which
    // the label relies on.
    bool const isByWallClock = !run.run_name.time_type.empty();
    return {(isByWallClock ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime()) / units, " ns"};
}

Table::Cost const* Table::costOf(Sample const& sample) const {
    auto const entry = m_costs.find(nameOf(sample));
    return entry == m_costs.end() ? nullptr : &entry->second;
}

char const* Table::verdictOf(Target const& target, double ratio) const {
    if (m_isByInstructions && target.subject.isThreaded())
        return "not judged: a bound on the wall clock";
    bool const isCeiling = target.bound == Bound::AT_MOST;
    return (isCeiling ? ratio <= target.limit : ratio >= target.limit) ? "met" : "**missed**";
}

void Table::printRow(Target const& target, Cost const& cost, Cost const& yardstick) const {
    // Rounding comes before the verdict, so the verdict agrees with the printed figure: 200.4
    // against 100 gives 2.00 and meets a ceiling of 2.
    double const ratio = std::round(100 * cost.amount / yardstick.amount) / 100;
    char const* const times = target.yardstick == unit ? "U" : "x";
    std::printf("| %s | %.0f%s | %.0f%s | %.2f %s | %s %g %s | %s |\n", std::string(target.work).c_str(),
                cost.amount, cost.measure, yardstick.amount, yardstick.measure, ratio, times,
                target.bound == Bound::AT_MOST ? "at most" : "at least", target.limit, times,
                verdictOf(target, ratio));
}

} // namespace vq_bench
