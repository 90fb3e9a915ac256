#pragma once

#include "Targets.hpp"

#include <map>
#include <string>

namespace vq_bench {

/// The name under which `sample` runs, as in "build/20000".
std::string nameOf(Sample const& sample);

/// Keeps the lowest cost that each sample showed, since noise only ever adds to it, and prints the targets as
/// a Markdown table. A target whose samples were filtered out is left out.
///
/// By instructions, it gives those in place of the time, and leaves unjudged the target on the wall clock,
/// which instructions do not tell. Bytes stay bytes.
class Table final : public benchmark::BenchmarkReporter {
public:
    explicit Table(bool isByInstructions) : m_isByInstructions(isByInstructions) {}

    bool ReportContext(Context const&) override { return true; }
    void ReportRuns(std::vector<Run> const& runs) override;
    void Finalize() override;

private:
    /// That of one unit of work, and the measure that follows the amount, if any.
    struct Cost {
        double amount;
        char const* measure;
    };

    Cost unitCostOf(Run const& run) const;
    Cost const* costOf(Sample const& sample) const;
    char const* verdictOf(Target const& target, double ratio) const;
    void printRow(Target const& target, Cost const& cost, Cost const& yardstick) const;

    bool m_isByInstructions;
    std::map<std::string, Cost> m_costs;
};

} // namespace vq_bench
