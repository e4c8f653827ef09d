#pragma once
// The menu's pictures, drawn in code: league badges, the sound icon, the
// league-up shine and the bottom bar's icons. Each picture is painted once and then shared.
#include <span>

#include "engine/core/Json.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetReader.h"
#include "game/save/SaveRecords.h"

namespace game::menu {

enum class BadgeShape : int { Shield = 0, Round = 1, Star = 2, Crown = 3, Gem = 4 };
std::span<const engine::EnumName<BadgeShape>> EnumNames(BadgeShape);

// How a league's badge looks: its outline, fill and rim colours and a row of small stars.
struct BadgeStyle {
    BadgeShape shape = BadgeShape::Shield;
    engine::Color color{0.6f, 0.6f, 0.6f, 1};
    engine::Color rim{0.3f, 0.3f, 0.3f, 1};
    int stars = 0;  // 0 to 3

    void Read(engine::AssetReader& r);
};

engine::Sprite LeagueBadge(const BadgeStyle& style);
engine::Sprite SoundIcon();
// The shine's rays turned by the angle, in degrees (its rays repeat every 30 degrees).
engine::Sprite Shine(float angleDegrees);
engine::Sprite BarIcon(BottomBarButtons button);
engine::Sprite LockIcon();
engine::Sprite Dot();

}  // namespace game::menu
