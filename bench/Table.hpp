#pragma once

#include "Targets.hpp"

#include <map>
#include <string>

namespace vq_bench {

/// The name under which `sample` runs, as in "build/20000".
std::string nameOf(Sample const& sample);

/// Keeps the lowest cost that each sample showed, since noise only ever adds to it, and prints the targets as
/// a Markdown table. A target whose samples were filtered out is left out.
class Table final : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(Context const&) override { return true; }
    void ReportRuns(std::vector<Run> const& runs) override;
    void Finalize() override;

private:
    /// That of one unit of work.
    struct Cost {
        double amount;
        char const* measure;
    };

    Cost const* costOf(Sample const& sample) const;
    void printRow(Target const& target, Cost const& cost, Cost const& yardstick) const;

    std::map<std::string, Cost> m_costs;
};

} // namespace vq_bench
