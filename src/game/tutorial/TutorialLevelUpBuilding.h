#pragma once
// The level-up hint: the cutout and the finger over the unit tile that a dragged card can level up.
#include "engine/math/Vec.h"
#include "game/save/PlayerData.h"
#include "game/tutorial/TutorialUIBase.h"

namespace game {

class TutorialLevelUpBuilding : public TutorialUIBase {
public:
    static constexpr const char* kFingerState = "FingerDragAndDrop";
    static inline BoolData& HasUpgradedBuilding = PlayerData::TutorialLevelUpBuilding::HasUpgradedBuilding;

    engine::RectTransform* target() const override { return nullptr; }

    // Puts the cutout over the world point as the game camera sees it and the finger beside it.
    void SetPosition(engine::Vec3 worldPosition);
};

}  // namespace game
