/*
 * Hands out one shared logger, built on the first call.
 */
#include <vq/log/Logger.hpp>

namespace VQ::log {

plinth::log::basic_diagnostic_logger<char>& ir() {
    static plinth::log::basic_diagnostic_logger<char> logger("vq:tavrel:ir");
    return logger;
}

} // namespace VQ::log
