/*
 * Passes each line to the registered listeners first, then through one spdlog logger to stderr
 * and, if configured, a file. Every call shares the LogState built on first use. Configure swaps
 * in a new logger, while the listeners and the console setting carry over. LogCapture is itself a
 * listener, registered for as long as it lives.
 */
#include "platform/log/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

namespace orb {
namespace {

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

struct LogState {
    // Must stay declared before logger: members are initialised in declaration order, and
    // MakeLogger puts this sink in the new logger.
    std::shared_ptr<spdlog::sinks::stderr_sink_mt> console =
        std::make_shared<spdlog::sinks::stderr_sink_mt>();
    std::shared_ptr<spdlog::logger> logger = MakeLogger(nullptr);
    bool consoleEnabled = true;
    LogLevel minimum = LogLevel::Info;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextListener = 1;
    // The save writer logs from its own thread; listeners run one line at a time.
    std::recursive_mutex listenersMutex;

    std::shared_ptr<spdlog::logger> MakeLogger(std::shared_ptr<spdlog::sinks::sink> file) {
        std::vector<spdlog::sink_ptr> sinks{console};
        if (file) {
            sinks.push_back(std::move(file));
        }
        auto made = std::make_shared<spdlog::logger>("orbsmash", sinks.begin(), sinks.end());
        made->set_pattern("[%H:%M:%S.%e] [%l] %v");
        // The logger lets everything through because Write applies the minimum itself; warnings
        // and errors are flushed at once.
        made->set_level(spdlog::level::trace);
        made->flush_on(spdlog::level::warn);
        return made;
    }
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    {
        // The mutex is recursive, so a listener may log from inside its own call without deadlock.
        // It must not add or remove listeners there, as that would change the vector being walked.
        std::lock_guard lock(state.listenersMutex);
        for (const auto& [id, listener] : state.listeners) {
            listener(level, message);
        }
    }
    // Checked after the listeners have run, so they also receive lines below the minimum.
    if (level < state.minimum) {
        return;
    }
    // Set on the shared sink at each write, so the file keeps receiving lines while the console is
    // off.
    state.console->set_level(state.consoleEnabled ? spdlog::level::trace : spdlog::level::off);
    // The message is passed as an argument, not as the format, so braces in it are printed as they
    // are.
    state.logger->log(ToSpd(level), "{}", message);
}

bool Log::Configure(const std::string& filePath, LogLevel minimum, std::string* error) {
    LogState& state = State();
    state.minimum = minimum;
    std::shared_ptr<spdlog::sinks::sink> file;
    if (!filePath.empty()) {
        try {
            // Opened before the logger is replaced, so on failure the old logger stays in use,
            // though the new minimum already applies.
            file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(filePath, true);
        } catch (const spdlog::spdlog_ex& ex) {
            if (error) {
                *error = ex.what();
            }
            return false;
        }
    }
    state.logger->flush();
    state.logger = state.MakeLogger(std::move(file));
    return true;
}

void Log::SetMinimumLevel(LogLevel minimum) {
    State().minimum = minimum;
}

void Log::SetConsoleEnabled(bool enabled) {
    State().consoleEnabled = enabled;
}

void Log::Flush() {
    State().logger->flush();
}

int Log::AddListener(Listener listener) {
    LogState& state = State();
    std::lock_guard lock(state.listenersMutex);
    // Ids count up from 1 and aren't reused, so removing an old id can't hit a newer listener.
    const int id = state.nextListener++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    std::lock_guard lock(State().listenersMutex);
    auto& listeners = State().listeners;
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture()
    : _listener(Log::AddListener([this](LogLevel level, std::string_view text) {
          _lines.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() {
    Log::RemoveListener(_listener);
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [text](const Line& line) {
        return line.text.find(text) != std::string::npos;
    }));
}

int LogCapture::CountAtLeast(LogLevel level) const {
    // Relies on LogLevel being declared in rising severity, so Warning counts warnings and errors.
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(),
                                          [level](const Line& line) { return line.level >= level; }));
}

}  // namespace orb
