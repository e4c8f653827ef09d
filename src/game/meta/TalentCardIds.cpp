#include "game/meta/TalentCardIds.h"

#include "game/meta/TalentCards.h"
#include "game/save/PlayerData.h"

namespace game {

const TalentCardAsset* TalentCardCache::Resolve(const std::string& id) {
    // A catalogue rebuilt since the lookup may no longer hold the cached card.
    if (catalogueVersion != TalentCards::catalogueVersion || !asset || asset->talentCardId != id) {
        asset = TalentCards::GetTalentCardAsset(id);
        catalogueVersion = TalentCards::catalogueVersion;
    }
    return asset;
}

const TalentCardAsset* TalentCardAssetId::value() const {
    return _talentCardAsset.Resolve(name);
}

const ValueData* TalentCardValueId::value() const {
    const TalentCardAsset* asset = card();
    return asset ? asset->GetValue(valueName) : nullptr;
}

bool TalentCardValueId::HasTalentCard() const {
    return PlayerData::TalentCards::unlockedTalentCards.GetTalentCardLevel(name) >= 0;
}

bool TalentCardValueId::HasTalentCardValue(float& v, float defaultValue) const {
    const int level = PlayerData::TalentCards::unlockedTalentCards.GetTalentCardLevel(name);
    const ValueData* data = level >= 0 ? value() : nullptr;
    v = data ? data->GetValueForLevel(level) : defaultValue;
    return data != nullptr;
}

bool TalentCardValueId::HasTalentCardAmount(int& a, int defaultAmount) const {
    const int level = PlayerData::TalentCards::unlockedTalentCards.GetTalentCardLevel(name);
    const ValueData* data = level >= 0 ? value() : nullptr;
    a = data ? data->GetAmountForLevel(level) : defaultAmount;
    return data != nullptr;
}

const TalentCardAsset* TalentCard::asset() const {
    return _asset.Resolve(talentCardId);
}

}  // namespace game
