/*
 * Keeps keys sorted by time in a shared, unchanging list and evaluates between them with cubic
 * Hermite curves. The factories and FromJson go through the constructor, which sorts; AddKey
 * inserts in place of sorting, so Evaluate can rely on the order and search by halves. An empty
 * curve has no list at all and evaluates to 0.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    // A stable sort keeps keys of equal time in the order given.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // Leaving the pointer null for no keys lets Evaluate use front and back once it has checked
    // the pointer.
    if (!keys.empty()) keys_ = std::make_shared<const std::vector<Keyframe>>(std::move(keys));
}

const std::vector<Keyframe>& AnimationCurve::Keys() const {
    static const std::vector<Keyframe> kNone;
    return keys_ ? *keys_ : kNone;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Both inner tangents get the line's own slope, which makes the cubic straight: from (0, 0) to
    // (2, 10) it is 5. Equal times would divide by zero, so they get 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe key) {
    // Works on a copy, since the current list is const and may be shared; a key of equal time goes
    // after those already there.
    std::vector<Keyframe> keys = Keys();
    auto it = std::upper_bound(keys.begin(), keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys.insert(it, key);
    keys_ = std::make_shared<const std::vector<Keyframe>>(std::move(keys));
}

float AnimationCurve::Evaluate(float time) const {
    if (!keys_) return 0.0f;
    const std::vector<Keyframe>& keys = *keys_;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time. The two checks above leave time strictly between the
    // ends, so this key and the one before it both exist.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    // An infinite tangent on either side makes a step: the earlier value holds until the next
    // key's time.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // Weights for the two values and two tangents; tangents are slopes per unit of time, hence the
    // factor dt. EaseInOut from (0, 0) to (2, 10) at time 0.5 has s = 0.25 and h01 = 0.15625,
    // giving 1.5625.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

namespace {

bool ReadNumber(const Json& j, float& out) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    return true;
}

}  // namespace

std::optional<AnimationCurve> AnimationCurve::FromJson(const Json& json, std::string& error) {
    const Json* list = &json;
    if (json.is_object()) {
        auto it = json.find("keys");
        if (it == json.end()) {
            error = "field 'keys' missing";
            return std::nullopt;
        }
        // A bare list and an object holding one under "keys" are both accepted.
        list = &*it;
    }
    if (!list->is_array()) {
        error = "field 'keys' must be a list";
        return std::nullopt;
    }
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& k = (*list)[i];
        const std::string at = "keys[" + std::to_string(i) + "]";
        Keyframe key;
        if (k.is_array()) {
            if (k.size() < 2 || k.size() > 4) {
                error = "field '" + at + "' must hold 2 to 4 numbers";
                return std::nullopt;
            }
            // Numbers fill the slots in this order, so [1, 5] sets time and value and leaves both
            // tangents at their defaults.
            float* slots[] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
            for (size_t n = 0; n < k.size(); ++n) {
                if (!ReadNumber(k[n], *slots[n])) {
                    error = "field '" + at + "' must hold numbers";
                    return std::nullopt;
                }
            }
        } else if (k.is_object()) {
            const char* names[] = {"time", "value", "inTangent", "outTangent"};
            float* slots[] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
            for (int n = 0; n < 4; ++n) {
                auto f = k.find(names[n]);
                if (f == k.end()) {
                    // Time and value are required; a missing tangent keeps its default.
                    if (n < 2) {
                        error = "field '" + at + "." + names[n] + "' missing";
                        return std::nullopt;
                    }
                    continue;
                }
                if (!ReadNumber(*f, *slots[n])) {
                    error = "field '" + at + "." + names[n] + "' must be a number";
                    return std::nullopt;
                }
            }
        } else {
            error = "field '" + at + "' must be a key";
            return std::nullopt;
        }
        keys.push_back(key);
    }
    return AnimationCurve(std::move(keys));
}

Json AnimationCurve::ToJson() const {
    Json keys = Json::array();
    // Writes the four-number form in the slot order FromJson reads.
    for (const Keyframe& k : Keys())
        keys.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
    Json out;
    out["keys"] = keys;
    return out;
}

}  // namespace engine
