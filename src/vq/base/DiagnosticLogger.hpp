#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace plinth::log {

/// In ascending order of gravity.
enum class Level { debug, info, warning, error };

/// A named channel for diagnostic text. It is silent until it is given a sink.
///
/// Threads may share a logger. The sink is called with no lock held, so it may use the logger itself, and it
/// must be ready for as many threads as log at once.
template <class Char>
class basic_diagnostic_logger {
public:
    using Text = std::basic_string_view<Char>;
    using Sink = std::function<void(std::string const& channel, Level level, Text text)>;

    explicit basic_diagnostic_logger(std::string const& channel) : m_channel(channel) {}

    std::string const& getChannel() const noexcept { return m_channel; }

    /// What is less grave than this is dropped. At first it is `info`.
    Level getLevel() const noexcept { return m_level; }
    void setLevel(Level level) noexcept { m_level = level; }

    /// An empty sink silences the logger again. A call of the old one that is under way runs to its end.
    void setSink(Sink sink) {
        auto replacement = sink ? std::make_shared<Sink const>(std::move(sink)) : nullptr;
        std::lock_guard const lock(m_mutex);
        m_sink.swap(replacement);
    }

    /// Whether text of that level would reach a sink. Ask before composing a costly one.
    bool isEnabled(Level level) const { return sinkFor(level) != nullptr; }

    /// What the sink raises passes to the caller.
    void log(Level level, Text text) const {
        if (auto const sink = sinkFor(level))
            (*sink)(m_channel, level, text);
    }

private:
    std::shared_ptr<Sink const> sinkFor(Level level) const {
        if (level < getLevel())
            return nullptr;
        std::lock_guard const lock(m_mutex);
        return m_sink;
    }

    std::string const m_channel;
    std::atomic<Level> m_level = Level::info;
    mutable std::mutex m_mutex; ///< Guards `m_sink`.
    std::shared_ptr<Sink const> m_sink;
};

} // namespace plinth::log
