#include "game/combat/UnitData.h"

#include "game/board/BoardTalents.h"

namespace game {

int UnitData::GetUnitCount(int tileLevel) const {
    return unitBaseCount + tileLevel * unitPrLevel + BoardTalents::Current().extraUnitsOnAddCard;
}

float UnitData::GetUnitHealthMax(int tileLevel, float baseMultiplier) const {
    return unitBaseHealth * baseMultiplier + unitHealthPrLevel * static_cast<float>(tileLevel);
}

void UnitData::Read(engine::AssetReader& r) {
    r.Field("unitPrefab", unitPrefab);
    r.Field("unitBaseCount", unitBaseCount);
    r.Field("unitPrLevel", unitPrLevel);
    r.Field("unitBaseHealth", unitBaseHealth);
    r.Field("unitHealthPrLevel", unitHealthPrLevel);
    r.Field("attackRange", attackRange);
}

}  // namespace game
