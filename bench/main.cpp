// Measures the library against plain structs, and prints a table of ratios.
//
// With `--smoke`, everything runs once at a tiny size, and the figures mean nothing. With
// `--instructions=BASE`, run under callgrind with `--callgrind-out-file=BASE`, everything runs once and the
// table gives instructions. Google Benchmark's own options work too: `--benchmark_filter=^build` measures
// only what the name says.

#include "Table.hpp"

#include <algorithm>
#include <iostream>
#include <malloc.h>
#include <optional>
#include <string>
#include <string_view>

namespace vq_bench {
namespace {

struct Plan {
    unsigned rounds;
    unsigned sizeDivisor;
};

constexpr Plan fullPlan{.rounds = 7, .sizeDivisor = 1};
constexpr Plan smokePlan{.rounds = 1, .sizeDivisor = 200};

struct Options {
    bool isSmoke = false;
    /// Where callgrind writes, when it counts instructions.
    std::optional<Dumps> dumps;
};

/// Takes `argument` into `options` where it is one of the bench's own, and says whether it was.
bool take(std::string_view argument, Options& options) {
    constexpr std::string_view instructions = "--instructions=";
    if (argument.starts_with(instructions))
        options.dumps.emplace(std::string(argument.substr(instructions.size())));
    else if (argument == "--smoke")
        options.isSmoke = true;
    else
        return false;
    return true;
}

/// Takes the bench's own options out of the arguments, and leaves the rest.
Options takeOptions(int& argc, char** argv) {
    Options options;
    char** const rest =
        std::remove_if(argv + 1, argv + argc, [&](char* argument) { return take(argument, options); });
    argc = static_cast<int>(rest - argv);
    return options;
}

/// Instructions are counted alike in every round, so one is enough.
Plan planFor(Options const& options) {
    Plan plan = options.isSmoke ? smokePlan : fullPlan;
    if (options.dumps)
        plan.rounds = 1;
    return plan;
}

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

void measure(Options& options) {
    Plan const plan = planFor(options);
    checkSidesAgree(unit.size / plan.sizeDivisor);
    scheduleAll(plan);
    if (options.dumps)
        countInstructionsIn(*options.dumps);
    Table table(options.dumps.has_value());
    benchmark::RunSpecifiedBenchmarks(&table);
}

} // namespace
} // namespace vq_bench

int main(int argc, char** argv) try {
    benchmark::Initialize(&argc, argv);
    vq_bench::Options options = vq_bench::takeOptions(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    vq_bench::measure(options);
} catch (std::exception const& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
