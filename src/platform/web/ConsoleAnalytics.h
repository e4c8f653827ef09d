#pragma once
// The browser's analytics sink: each event as one JSON line on the console, as the native sink
// writes it to its file:  spinward analytics {"event":"battleStarted","time":1766448000,"level":1}
#include "game/analytics/Analytics.h"

namespace platform::web {

class ConsoleAnalytics : public game::Analytics {
public:
    void Log(const game::AnalyticsEvent& event) override;
};

}  // namespace platform::web
