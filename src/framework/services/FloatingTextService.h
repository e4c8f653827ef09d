#pragma once
// Short texts that rise over a world point and fade. The floating-text pool implements it; the
// default records every text asked for.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "framework/services/ServiceSlot.h"

namespace framework {

struct FloatingTextRequest {
    std::string text = {};
    engine::Vec3 worldPosition = {};
    // Absent: the label's own colour, no colour tag.
    std::optional<engine::Color> textColor = std::nullopt;
    bool alternateCurve = false;
    float textSize = 1;
    // The text lives 1 / timeMult seconds.
    float timeMult = 1;
    float delay = 0;
};

class RecordingFloatingTexts;

class FloatingTextService {
public:
    virtual ~FloatingTextService() = default;
    virtual void ShowText(const FloatingTextRequest& request) = 0;

    using Slot = ServiceSlot<FloatingTextService, RecordingFloatingTexts>;
    static FloatingTextService& Current() { return Slot::Current(); }
    static void SetCurrent(FloatingTextService* impl) { Slot::SetCurrent(impl); }
    static RecordingFloatingTexts& Recording() { return Slot::Recording(); }
};

class RecordingFloatingTexts : public FloatingTextService {
public:
    void ShowText(const FloatingTextRequest& request) override { Record(shown_, request); }
    const std::vector<FloatingTextRequest>& Shown() const { return shown_; }
    void Clear() { shown_.clear(); }

private:
    std::vector<FloatingTextRequest> shown_;
};

}  // namespace framework
