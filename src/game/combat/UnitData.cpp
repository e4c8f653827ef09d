/*
 * Computes a tile's unit count and unit health from its level, and reads these values from content
 * with range checks.
 */
#include "game/combat/UnitData.h"

#include "game/board/BoardTalents.h"
#include "game/content/ContentRanges.h"
#include "game/content/ContentNames.h"

namespace game {

int UnitData::GetUnitCount(int tileLevel) const {
    return unitBaseCount + tileLevel * unitPrLevel + BoardTalents::Current().extraUnitsOnAddCard;
}

float UnitData::GetUnitHealthMax(int tileLevel, float baseMultiplier) const {
    // With base 10, multiplier 1.5 and 2 per level, level 3 gives 10 * 1.5 + 2 * 3 = 21.
    return unitBaseHealth * baseMultiplier + unitHealthPrLevel * static_cast<float>(tileLevel);
}

void UnitData::Read(engine::AssetReader& r) {
    r.Field("unitPrefab", unitPrefab);
    // Checks the name just read, so it has to follow that field.
    CheckTemplateRef(r, "unitPrefab", unitPrefab, "Units/");
    r.Field("unitBaseCount", unitBaseCount, kCount);
    r.Field("unitPrLevel", unitPrLevel, kCount);
    r.Field("unitBaseHealth", unitBaseHealth, kHealth);
    r.Field("unitHealthPrLevel", unitHealthPrLevel, kDamage);
    r.Field("attackRange", attackRange, kDistance);
}

}  // namespace game
