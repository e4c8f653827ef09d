#pragma once
// Global balance: card level-up requirements, player portraits and shared button faces.
#include <string>
#include <vector>

#include "engine/resources/AssetReader.h"
#include "framework/singletons/SingletonAsset.h"
#include "game/meta/Cost.h"

namespace game {

class GameSettings : public framework::SingletonAsset<GameSettings> {
public:
    // Forgets the loaded instance, so the next access loads from the current data folder.
    static void ResetInstance() { instance = nullptr; }

    std::vector<int> cardsRequiredToLevelUp;   // copies needed per level; its length is the level cap
    std::vector<Cost> cardLevelUpCost;         // price per level
    std::vector<std::string> profilePictures;  // sprite names; leaderboard rows and opponents pick from them
    std::string greenButtonSprite;
    std::string redButtonSprite;
    int baseBuildingBudget = 0;  // a balance number no battle rule consumes

    void Init() override {}

    int BaseBuildingBudget() const { return baseBuildingBudget; }
    int GetCardMaxLevel() const { return static_cast<int>(cardsRequiredToLevelUp.size()); }
    // -1 with a warning for a level outside the list.
    int GetCardsRequiredToLevelUp(int level) const;
    // The price at `level`; free with a warning for a level outside the list.
    static Cost GetCardLevelUpCost(int level);
    // The picture at idx; the first one for an index outside the list; empty without pictures.
    static std::string GetProfilePic(int idx);
    static int ProfilePicsCount();

    // At least one profile picture is required: portraits fall back to the first one.
    void Read(engine::AssetReader& r);
};

}  // namespace game
