// Measures the library against plain structs, and prints a table of ratios.
//
// With `--smoke`, everything runs once at a tiny size, and the figures mean nothing. Google Benchmark's own
// options work too: `--benchmark_filter=^build` measures only what the name says.

#include "Table.hpp"

#include <algorithm>
#include <iostream>
#include <malloc.h>

namespace vq_bench {
namespace {

struct Plan {
    unsigned rounds;
    unsigned sizeDivisor;
};

constexpr Plan fullPlan{.rounds = 7, .sizeDivisor = 1};
constexpr Plan smokePlan{.rounds = 1, .sizeDivisor = 200};

/// Has malloc keep what is freed, so that after the first round neither side waits for the kernel's pages.
/// Setting an option also merges the small free blocks, which spares a sample the last one's litter.
void prepareHeap(Run const&) {
    mallopt(M_TRIM_THRESHOLD, -1);
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TOP_PAD, 64 << 20); // The heaps of other threads heed only this.
}

/// Each sample that a target needs, once.
std::vector<Sample> samples() {
    std::vector<Sample> all;
    for (Target const& target : targets())
        for (Sample const& sample : {target.yardstick, target.subject})
            if (std::ranges::find(all, sample) == all.end())
                all.push_back(sample);
    return all;
}

void schedule(Sample const& sample, Plan const& plan) {
    auto* const entry = benchmark::RegisterBenchmark(nameOf(sample).c_str(), sample.measure);
    entry->Arg(sample.size / plan.sizeDivisor)->Iterations(1)->Setup(prepareHeap);
    if (sample.isThreaded())
        entry->UseRealTime();
}

/// The samples take turns, so that a busy spell of the machine falls on all alike. Threads come last, because
/// malloc is slower for good once one has started.
void scheduleAll(Plan const& plan) {
    for (bool const isThreaded : {false, true})
        for (unsigned round = 0; round < plan.rounds; ++round)
            for (Sample const& sample : samples())
                if (sample.isThreaded() == isThreaded)
                    schedule(sample, plan);
}

void measure(Plan const& plan) {
    checkSidesAgree(unit.size / plan.sizeDivisor);
    scheduleAll(plan);
    Table table;
    benchmark::RunSpecifiedBenchmarks(&table);
}

} // namespace
} // namespace vq_bench

int main(int argc, char** argv) try {
    benchmark::Initialize(&argc, argv);
    bool const isSmoke = argc == 2 && std::string_view(argv[1]) == "--smoke";
    if (!isSmoke && benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    vq_bench::measure(isSmoke ? vq_bench::smokePlan : vq_bench::fullPlan);
} catch (std::exception const& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
