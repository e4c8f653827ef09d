#pragma once
// The native analytics sink: one JSON object per line, appended to a fixed file in the save folder:
//   {"event":"battleFinished","time":1766448000,"result":"win","score":5}
// Each event is written and flushed on its own, so a crash loses at most the event in flight.
#include <memory>
#include <string>

#include "game/analytics/Analytics.h"

namespace game {

class AnalyticsFile : public Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // The file in `folder`; the name is fixed, nothing from outside goes into it.
    explicit AnalyticsFile(const std::string& folder);

    const std::string& Path() const { return path_; }
    // The event as its line is written (without the line end); the browser's sink logs the same.
    static std::string Line(const AnalyticsEvent& event);
    void Log(const AnalyticsEvent& event) override;

    // Installs the sink for the save folder as the current analytics service (none without a
    // folder: the recorder keeps serving).
    static void Install(const std::string& folder);
    static void Uninstall();

private:
    std::string path_;
    bool reportedFailure_ = false;
};

}  // namespace game
