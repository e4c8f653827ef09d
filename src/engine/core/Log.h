#pragma once
// The engine's one log. Error and warning lines are written in every build; info lines only in
// development builds. Tests hold a Log::Capture to read what was written (every line). On stderr a
// line that was written before is counted rather than repeated: it shows again only at its 10th,
// 100th, 1000th, ... time, with the count, so a fault hit every frame cannot flood the terminal.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // True in development builds; gates the informational framework lines.
    static bool Verbose();
    static void SetVerbose(bool verbose);
    // Quiet keeps lines off stderr (captures still see them); used by tests and batch runs.
    static void SetQuiet(bool quiet);

    // Collects every line written while it lives. Captures nest; each sees all lines.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<LogEntry>& Entries() const { return entries_; }
        // Number of lines of the level whose text contains the fragment.
        int Count(std::string_view fragment, LogLevel level) const;
        int Count(std::string_view fragment) const;
        bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }
        void Clear() { entries_.clear(); }

    private:
        friend class Log;
        std::vector<LogEntry> entries_;
    };
};

}  // namespace engine
