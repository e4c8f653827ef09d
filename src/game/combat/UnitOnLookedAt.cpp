/*
 * Adds a set number of units to a tile each time the tile fires, and floats that number as text
 * over tiles the player owns.
 */
#include "game/combat/UnitOnLookedAt.h"

#include <string>

#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "framework/services/FloatingTextService.h"
#include "game/combat/UnitTile.h"

namespace game::effect::unit {

void UnitOnLookedAt::OnLookedAt(UnitTile& tile) {
    for (int i = 0; i < unitsSpawned; ++i) tile.AddUnit();
    // Opponent tiles gain their units too; only the text is left out.
    if (!tile.isPlayerOwned) return;
    framework::FloatingTextService::Current().ShowText(
        {.text = "<sprite=2>" + std::to_string(unitsSpawned) + " UNIT",
         .worldPosition = tile.node()->Position() + engine::Vec3::Up(),
         .textColor = engine::Color::White(),
         .alternateCurve = true,
         .textSize = 1.5f,
         .timeMult = 1});
}

}  // namespace game::effect::unit
