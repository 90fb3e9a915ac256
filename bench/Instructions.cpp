#include "Instructions.hpp"

#include <fstream>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace vq_bench {

Dumps::Dumps(std::string base) : m_base(std::move(base)) {
    if (!RUNNING_ON_VALGRIND)
        throw std::runtime_error(
            "Instructions are counted only under callgrind: run scripts/bench --instructions.");
}

/// The summary is what the dump covers. The totals at its end also take in costs that the zeroing left: they
/// came out above the summary by 1 % and up to sixty times, while a dump in place of the zeroing gave the
/// summary's figure.
double Dumps::readLastOf(std::int64_t made) {
    constexpr std::string_view summary = "summary: ";
    if (made < 1)
        throw std::logic_error("A run timed no work, so it made no dump.");
    m_read += made;
    std::string const path = m_base + '.' + std::to_string(m_read);
    std::ifstream dump(path);
    for (std::string line; std::getline(dump, line);)
        if (line.starts_with(summary))
            return std::stod(line.substr(summary.size()));
    throw std::runtime_error("Callgrind wrote no dump " + path + ".");
}

} // namespace vq_bench
