/*
 * Loads the kings and answers which king owns a tile or picture, who the opponent is and what
 * finishing a level unlocks. OnValueChanged builds the ordered list that the lookups walk, so it
 * has to run before them; Init does that. A KingId finds its king by name through the shared
 * KingAssets on each value() call. Opponent and unlock both follow the selected level in
 * PlayerData.
 */
#include "game/content/KingAssets.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "game/content/CardAsset.h"
#include "game/save/PlayerData.h"

namespace game {

void KingAsset::Read(engine::AssetReader& r) {
    r.Field("displayName", displayName);
    r.Optional("icon", icon);
    r.Optional("profilePic", profilePic);
    r.Field("kingColor", kingColor);
    r.Optional("figure", figure);
    r.Field("deck", deck);
}

void KingAssets::UnlockOrder::Read(engine::AssetReader& r) {
    r.Field("levelIdx", levelIdx, {0, engine::kMaxMagnitude});
    r.Field("kingId", kingId);
}

void KingAssets::OnValueChanged() {
    kingAssets = engine::Resources::LoadAll<KingAsset>(kKingsPath);
    // A king's rank is its position in the catalogue, and one not named there gets the catalogue's
    // size. With 3 names, those kings rank 0 to 2 and the others 3, behind them.
    auto rank = [this](const KingAsset* k) {
        const auto at = std::find(catalogue.begin(), catalogue.end(), k->name);
        return static_cast<size_t>(at - catalogue.begin());
    };
    // Kings outside the catalogue tie, so the sort must be stable to keep them in the order
    // LoadAll gave.
    std::stable_sort(kingAssets.begin(), kingAssets.end(),
                     [&](const KingAsset* a, const KingAsset* b) { return rank(a) < rank(b); });
}

KingAsset* KingAssets::GetKingAsset(std::string_view kingName) const {
    return KingId::FindByName(kingAssets, kingName);
}

KingAsset* KingAssets::KingOfTile(std::string_view tileTemplate) const {
    // A card without an asset is passed over; if several decks place the tile, the earliest king
    // in the list wins.
    for (KingAsset* king : kingAssets)
        for (const CardId& card : king->deck)
            if (const CardAsset* asset = card.value(); asset && asset->boardTile == tileTemplate) return king;
    return nullptr;
}

KingAsset* KingAssets::KingOfPicture(std::string_view picture) const {
    // Icon and portrait may be left out, so without the empty test an empty name would match the
    // first king lacking one.
    for (KingAsset* king : kingAssets)
        if (!picture.empty() && (king->icon == picture || king->profilePic == picture)) return king;
    return nullptr;
}

std::string KingAssets::GetOpponentKing() const {
    const int selectedLevelIdx = PlayerData::Levels::SelectedLevelIdx.value();
    // With 10 entries, levels 0 to 9 take their own and level 10 draws at random, so repeated
    // calls there can name different kings.
    if (selectedLevelIdx >= 0 && static_cast<size_t>(selectedLevelIdx) < opponentOrder.size()) {
        return opponentOrder[selectedLevelIdx].name;
    }
    if (kingAssets.empty()) return {};
    return kingAssets[engine::Random::Range(0, static_cast<int>(kingAssets.size()))]->name;
}

bool KingAssets::TryUnlockNewKing(std::string& newKing) const {
    newKing.clear();
    const int selectedLevelIdx = PlayerData::Levels::SelectedLevelIdx.value();
    auto entry = std::find_if(unlockOrder.begin(), unlockOrder.end(),
                              [&](const UnlockOrder& u) { return u.levelIdx == selectedLevelIdx; });
    if (entry == unlockOrder.end()) return false;
    const std::string& kingName = entry->kingId.name;
    std::vector<std::string> unlockedKings = PlayerData::Cards::unlockedKings.value();
    if (std::find(unlockedKings.begin(), unlockedKings.end(), kingName) != unlockedKings.end()) return false;
    unlockedKings.push_back(kingName);
    PlayerData::Cards::unlockedKings.value(std::move(unlockedKings));
    newKing = kingName;
    return true;
}

void KingAssets::Read(engine::AssetReader& r) {
    r.Optional("catalogue", catalogue);
    if (r.Field("opponentOrder", opponentOrder)) r.Size("opponentOrder", opponentOrder, 1, 1000);
    if (r.Field("unlockOrder", unlockOrder)) r.Size("unlockOrder", unlockOrder, 0, 1000);
}

KingAsset* KingId::value() const {
    const KingAssets* assets = KingAssets::Instance();
    return assets ? assets->GetKingAsset(name) : nullptr;
}

}  // namespace game
