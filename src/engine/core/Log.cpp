/*
 * Each line passes through Write: info lines are dropped there first when verbose is off, so
 * captures miss them too. What remains is copied into every living capture, and then, unless quiet
 * is set, ShowCount decides whether it reaches stderr. The switches, the capture list and the
 * repeat counts are shared by the whole process.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

#ifdef SPINWARD_DEV
bool verbose = true;
#else
bool verbose = false;
#endif
bool quiet = false;

// How often each line has been written, for the repeat rule; forgotten when it grows too large.
constexpr size_t kRememberedLines = 4096;
std::unordered_map<std::string, uint64_t>& Seen() {
    static std::unordered_map<std::string, uint64_t> seen;
    return seen;
}

// 0 when the line should stay off stderr, else how often it has been written.
uint64_t ShowCount(LogLevel level, std::string_view message) {
    // The level leads the key, so one text written both as a warning and as an error is counted
    // separately for each.
    std::string key(1, static_cast<char>('0' + static_cast<int>(level)));
    key += message;
    auto& seen = Seen();
    // Only a line not yet in the table can empty a full one; after that every line counts from 1
    // and shows again.
    if (seen.size() >= kRememberedLines && !seen.count(key)) seen.clear();
    const uint64_t n = ++seen[key];
    // Climbs to the first power of ten that is not below n: n = 10 stops at 10 and is shown, n =
    // 11 stops at 100 and gives 0. The bound in the loop keeps the multiplication from
    // overflowing.
    uint64_t power = 1;
    while (power < n && power <= UINT64_MAX / 10) power *= 10;
    return power == n ? n : 0;
}
std::vector<Log::Capture*>& Captures() {
    static std::vector<Log::Capture*> captures;
    return captures;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    if (level == LogLevel::Info && !verbose) return;
    for (Capture* capture : Captures()) capture->entries_.push_back({level, std::string(message)});
    // Returning before ShowCount means lines hidden by quiet do not use up their first showing.
    if (quiet) return;
    const uint64_t n = ShowCount(level, message);
    if (n == 1)
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    else if (n > 1)
        std::fprintf(stderr, "[%s] %.*s (written %llu times)\n", LevelName(level), static_cast<int>(message.size()),
                     message.data(), static_cast<unsigned long long>(n));
}

bool Log::Verbose() { return verbose; }
void Log::SetVerbose(bool value) { verbose = value; }
void Log::SetQuiet(bool value) { quiet = value; }

Log::Capture::Capture() { Captures().push_back(this); }
Log::Capture::~Capture() {
    auto& captures = Captures();
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

int Log::Capture::Count(std::string_view fragment, LogLevel level) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(fragment) != std::string::npos;
    }));
}
int Log::Capture::Count(std::string_view fragment) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.message.find(fragment) != std::string::npos;
    }));
}

}  // namespace engine
