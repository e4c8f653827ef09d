#pragma once
// The bounds authored numbers are held to when their file loads. They are wide enough for any
// sensible balance and narrow enough that no value makes a battle endless (a zero interval, a
// negative count), or its work and memory unbounded (a million units a wave).
#include "engine/resources/AssetReader.h"

namespace game {

// Things made at once: units spawned or added, shots of a volley, stacks, recruits.
inline constexpr engine::Range kCount{0, 50};
// Seconds between recurring actions and durations; 0 would repeat an action without end.
inline constexpr engine::Range kInterval{0.01, 600};
// Seconds that may be 0 (delays).
inline constexpr engine::Range kDelay{0, 600};
// Units per second of walking, flying or sailing.
inline constexpr engine::Range kSpeed{0.01, 100};
// Trigger points a tile needs before it fires.
inline constexpr engine::Range kTriggerPoints{0.01, 10000};
// Damage and health numbers.
inline constexpr engine::Range kDamage{0, 100000};
inline constexpr engine::Range kHealth{0.01, 100000};
// Chances and points in an animation.
inline constexpr engine::Range kFraction{0, 1};
// Factors applied to speeds, damage and health.
inline constexpr engine::Range kMultiplier{0, 100};
// Looks, lives and levels counted one by one.
inline constexpr engine::Range kLooks{1, 1000};
inline constexpr engine::Range kLives{1, 20};
inline constexpr engine::Range kLevels{0, 100};
// Distances on the island and the sea around it.
inline constexpr engine::Range kDistance{0, 1000};
// Degrees per second of a king's spin.
inline constexpr engine::Range kTurnSpeed{0, 100000};

}  // namespace game
