#pragma once
// The analytics service: the game reports when a battle starts (with its level number from 1) and
// how it ended (the result and a score). The front end installs a sink; until then the events go to
// a recorder, which serves tests and headless runs as the null sink.
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "framework/services/ServiceSlot.h"

namespace game {

// One event: its name and its fields, in the order they are written.
struct AnalyticsEvent {
    std::string name;
    engine::Json fields = engine::Json::object();
};

class RecordingAnalytics;

class Analytics {
public:
    static constexpr const char* kBattleStarted = "battleStarted";
    static constexpr const char* kBattleFinished = "battleFinished";

    virtual ~Analytics() = default;
    virtual void Log(const AnalyticsEvent& event) = 0;

    static void BattleStarted(int level);
    static void BattleFinished(bool won, int score);

    using Slot = framework::ServiceSlot<Analytics, RecordingAnalytics>;
    static Analytics& Current() { return Slot::Current(); }
    static void SetCurrent(Analytics* impl) { Slot::SetCurrent(impl); }
    static RecordingAnalytics& Recording() { return Slot::Recording(); }
};

class RecordingAnalytics : public Analytics {
public:
    void Log(const AnalyticsEvent& event) override { framework::Record(events_, event); }
    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    void Clear() { events_.clear(); }

private:
    std::vector<AnalyticsEvent> events_;
};

}  // namespace game
