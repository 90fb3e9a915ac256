#pragma once

#include <vq/base/DiagnosticLogger.hpp>

namespace VQ::log {

/// The process's one logger for the channel "vq:tavrel:ir". It is for callers: the library logs nothing.
plinth::log::basic_diagnostic_logger<char>& ir();

} // namespace VQ::log
