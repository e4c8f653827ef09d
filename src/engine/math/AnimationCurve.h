#pragma once
// A keyframed curve from time to value. Between keys it is a cubic Hermite spline through the
// keys' values with their tangents; before the first key and after the last it holds the end
// values. An infinite tangent makes the segment a step, as authoring tools write constant keys.
// Copies share their keys (a curve is set once and then handed to the effects that play it), so
// a copy allocates nothing; adding a key gives the curve keys of its own.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // 0 for a curve without keys.
    float Evaluate(float time) const;
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const;
    // Time of the last key (0 without keys): how long a curve-driven animation lasts.
    float Duration() const { return Keys().empty() ? 0.0f : Keys().back().time; }

    // Reads {"keys":[{"time":..,"value":..,"inTangent":..,"outTangent":..}, ...]} or the short
    // form [[time, value, inTangent, outTangent], ...] (tangents optional, default 0). On bad input
    // returns empty and describes the problem in `error`.
    static std::optional<AnimationCurve> FromJson(const Json& json, std::string& error);
    Json ToJson() const;

private:
    std::shared_ptr<const std::vector<Keyframe>> keys_;  // sorted by time; null without keys
};

}  // namespace engine
