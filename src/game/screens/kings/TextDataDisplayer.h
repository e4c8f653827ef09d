#pragma once
// The game's value label: coins, gems, trophies and the names of the player and the opponent, in
// any label, refreshed on every player data change.
//
//   auto* coins = label->node()->AddComponent<game::TextDataDisplayer>(
//       std::vector{game::TextDataDisplayer::Values::Coins});
#include <string>
#include <utility>
#include <vector>

#include "framework/ui/TextDataDisplayerBase.h"

namespace game {

enum class TextDataValues : int {
    Coins = 0,
    Gems = 1,
    Experience = 2,
    PlayerRank = 3,
    DiskParts = 4,
    WeaponParts = 5,
    MicroChips = 6,
    PlayerName = 7,
    EnemyName = 8,
    EnemyRank = 9,
};

class TextDataDisplayer : public framework::TextDataDisplayerBase<TextDataValues> {
public:
    using Values = TextDataValues;

    // The keys come with the component: a displayer enabled without keys keeps its label's text
    // for good, and adding a component to an active node enables it at once.
    explicit TextDataDisplayer(std::vector<Values> shown = {}) { values = std::move(shown); }

    // Values the game has no store for show an empty text.
    std::string GetValue(Values value) override;
    void SubscribeOnChangeEvent() override;
    void UnsubscribeOnChangeEvent() override;
    std::vector<std::string> GetTextIds() override { return {}; }
    std::string GetLocalizerText(const std::string&) override { return {}; }
};

}  // namespace game
