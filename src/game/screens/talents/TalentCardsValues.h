#pragma once
// The authored values of the talent card screens (data/Screens/TalentCards.json): card scales,
// the dimming, the easing of the staged draw and the lengths of its animations. The defaults are
// the shipped values, so a missing file still leaves working screens.
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vec.h"
#include "engine/resources/AssetReader.h"

namespace game {

struct TalentCardsValues {
    static constexpr const char* kPath = "Screens/TalentCards";

    float fadeMaxAlpha = 0.8f;
    engine::Vec3 flippedCardScale{1, 1, 1};
    engine::Vec3 showCardScale{1.05f, 1.05f, 1.05f};
    engine::Vec3 zoomedCardScale{1.5f, 1.5f, 1.5f};
    // Easing of the drawn card's flight and of a card's flip, progress 0 to 1.
    engine::AnimationCurve spawnCardCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve flipCardCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float glowAlpha = 0.8f;
    // Seconds of the decorative fan-out and of the merge animation.
    float fanOutSeconds = 0.5f;
    float mergeSeconds = 0.9f;

    void Read(engine::AssetReader& r);

    // The loaded values, or the defaults when the file is missing or unreadable.
    static const TalentCardsValues& Get();
};

}  // namespace game
