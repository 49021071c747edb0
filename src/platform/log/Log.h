#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orb {

enum class LogLevel { Debug, Info, Warning, Error };

// The engine log: one process-wide diagnostic stream (stderr, optionally a file), never shown to the player.
class Log {
  public:
    // Marked cold: the compiler moves the paths that log, and the messages they put together, out of the
    // code around them, so a frame's hot code isn't spread over lines it never runs.
    [[gnu::cold]] static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    [[gnu::cold]] static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    [[gnu::cold]] static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    [[gnu::cold]] static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Sends the log to stderr and, when filePath is not empty, also to that file (truncated).
    // Returns false with a reason when the file can't be opened.
    static bool Configure(const std::string& filePath, LogLevel minimum, std::string* error = nullptr);
    static void SetMinimumLevel(LogLevel minimum);
    // Stops writing to stderr (tests keep their output readable); listeners still see every line.
    static void SetConsoleEnabled(bool enabled);
    static void Flush();

    using Listener = std::function<void(LogLevel, std::string_view)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

// Records every log line written while it lives; tests read the lines back.
class LogCapture {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return _lines; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    int CountAtLeast(LogLevel level) const;
    void Clear() { _lines.clear(); }

  private:
    int _listener;
    std::vector<Line> _lines;
};

}  // namespace orb
