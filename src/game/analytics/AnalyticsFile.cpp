/*
 * Appends every logged event as one JSON line to a file, opening and closing it each time. Install
 * keeps the one installed sink in a function-local static and makes it the current service;
 * Uninstall withdraws it before destroying it.
 */
#include "game/analytics/AnalyticsFile.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"

namespace game {
namespace {

std::unique_ptr<AnalyticsFile>& Installed() {
    static std::unique_ptr<AnalyticsFile> sink;
    return sink;
}

}  // namespace

AnalyticsFile::AnalyticsFile(const std::string& folder)
    : path_((std::filesystem::path(folder) / kFileName).string()) {}

std::string AnalyticsFile::Line(const AnalyticsEvent& event) {
    engine::Json line = engine::Json::object();
    line["event"] = event.name;
    line["time"] = static_cast<long long>(std::time(nullptr));
    // Copied after the two fixed keys, so a field called event or time would replace them.
    if (event.fields.is_object())
        for (auto it = event.fields.begin(); it != event.fields.end(); ++it) line[it.key()] = it.value();
    return engine::ToJsonText(line);
}

void AnalyticsFile::Log(const AnalyticsEvent& event) {
    const std::string text = Line(event) + "\n";
    std::FILE* f = std::fopen(path_.c_str(), "ab");
    const bool written = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Closing flushes the buffer, so a write error may show only here.
    const bool closed = f && std::fclose(f) == 0;
    if (written && closed) return;
    // Once per sink: a full disk must not flood the log with one line per event.
    if (!reportedFailure_) engine::Log::Error("Analytics: cannot write " + path_);
    reportedFailure_ = true;
}

void AnalyticsFile::Install(const std::string& folder) {
    Uninstall();
    if (folder.empty()) return;
    Installed() = std::make_unique<AnalyticsFile>(folder);
    SetCurrent(Installed().get());
}

void AnalyticsFile::Uninstall() {
    // A service set by someone else in the meantime stays current.
    if (Installed() && &Current() == Installed().get()) SetCurrent(nullptr);
    Installed().reset();
}

}  // namespace game
