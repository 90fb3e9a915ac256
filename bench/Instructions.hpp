#pragma once

#include <cstdint>
#include <string>
#include <valgrind/callgrind.h>

/// Counting in instructions, under callgrind, the work that each measurement times: a figure that a busy
/// machine does not sway.
namespace vq_bench {

/// Does `work`, and under callgrind writes a dump of the instructions that it took, and of no others.
/// Outside valgrind each of the two requests is about fifteen instructions that touch only the stack.
template <class Work>
void countInstructionsOf(Work const& work) {
    CALLGRIND_ZERO_STATS;
    work();
    CALLGRIND_DUMP_STATS;
}

/// The dumps that callgrind writes under `--callgrind-out-file=BASE`, which it numbers BASE.1, BASE.2 and so
/// on as it makes them. Unless it is told to separate threads, a dump holds the instructions of every thread.
class Dumps {
public:
    /// Raises unless the program runs under valgrind.
    explicit Dumps(std::string base);

    /// The instructions of the last of the `made` dumps that were written since the last read. Raises if
    /// there is none.
    double readLastOf(std::int64_t made);

private:
    std::string m_base;
    std::int64_t m_read = 0;
};

} // namespace vq_bench
