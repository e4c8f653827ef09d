/*
 * Answers lookups into the balance lists by level or picture index, and loads those lists from
 * content. The static lookups fetch the shared instance themselves and still return a value when
 * there is none, while GetCardsRequiredToLevelUp works on the object it is called on. Each lookup
 * checks its index first, so callers may pass one outside the list.
 */
#include "game/content/GameSettings.h"

#include "engine/core/Log.h"
#include "game/content/ContentRanges.h"

namespace game {

namespace {

void WarnOutOfBounds(int level) {
    engine::Log::Warning("Level " + std::to_string(level) + " is out of bounds for cardsToLevelUp list.");
}

}  // namespace

int GameSettings::GetCardsRequiredToLevelUp(int level) const {
    // With 5 entries, levels 0 to 4 pass and level 5 gives -1, so a caller must test the result
    // before using it as a count.
    if (level < 0 || level >= GetCardMaxLevel()) {
        WarnOutOfBounds(level);
        return -1;
    }
    return cardsRequiredToLevelUp[level];
}

Cost GameSettings::GetCardLevelUpCost(int level) {
    const GameSettings* settings = Instance();
    // The price list is checked against its own length, not the level cap, because Read accepts
    // lists of different lengths.
    if (!settings || level < 0 || static_cast<size_t>(level) >= settings->cardLevelUpCost.size()) {
        WarnOutOfBounds(level);
        return Cost{};
    }
    return settings->cardLevelUpCost[level];
}

std::string GameSettings::GetProfilePic(int idx) {
    const GameSettings* settings = Instance();
    if (!settings || settings->profilePictures.empty()) return {};
    const auto& pictures = settings->profilePictures;
    return idx >= 0 && static_cast<size_t>(idx) < pictures.size() ? pictures[idx] : pictures[0];
}

int GameSettings::ProfilePicsCount() {
    const GameSettings* settings = Instance();
    return settings ? static_cast<int>(settings->profilePictures.size()) : 0;
}

void GameSettings::Read(engine::AssetReader& r) {
    // One entry per card level; the card's maximum level is their number.
    if (r.Field("cardsRequiredToLevelUp", cardsRequiredToLevelUp, {1, engine::kMaxMagnitude}))
        r.Size("cardsRequiredToLevelUp", cardsRequiredToLevelUp, 1, 100);
    if (r.Field("cardLevelUpCost", cardLevelUpCost)) r.Size("cardLevelUpCost", cardLevelUpCost, 1, 100);
    if (r.Field("profilePictures", profilePictures) && profilePictures.empty()) {
        r.Fail("profilePictures", "needs at least one picture");
    }
    r.Optional("greenButtonSprite", greenButtonSprite);
    r.Optional("redButtonSprite", redButtonSprite);
    r.Field("baseBuildingBudget", baseBuildingBudget, {0, engine::kMaxMagnitude});
}

}  // namespace game
