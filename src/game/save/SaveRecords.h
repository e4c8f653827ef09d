#pragma once
// The element records of the stored lists. Their fields, in this order and under these names,
// are the JSON members of the save, so renaming or reordering a field changes the save format.
// Behaviour on them (prices, talent values, the league table) lives with the meta game.
#include <cstdint>
#include <string>
#include <tuple>

#include "game/save/SaveJson.h"

namespace game {

enum class CurrencyType : int32_t { Coins = 0, Gems = 1 };

// One wallet slot: {"currencyType":0,"amount":150}.
struct CurrencyContainer {
    CurrencyType currencyType = CurrencyType::Coins;
    int32_t amount = 0;

    static constexpr auto Fields() {
        return std::make_tuple(JsonField("currencyType", &CurrencyContainer::currencyType),
                               JsonField("amount", &CurrencyContainer::amount));
    }
    friend bool operator==(const CurrencyContainer&, const CurrencyContainer&) = default;
};

// An owned talent card; level 0 is the first level: {"talentCardId":"Common_KingHP","level":2}.
struct UnlockedTalentCard {
    std::string talentCardId;
    int32_t level = 0;

    static constexpr auto Fields() {
        return std::make_tuple(JsonField("talentCardId", &UnlockedTalentCard::talentCardId),
                               JsonField("level", &UnlockedTalentCard::level));
    }
    friend bool operator==(const UnlockedTalentCard&, const UnlockedTalentCard&) = default;
};

// One row of the league table: {"name":"Player#0015899","profilePic":3,"score":120}.
struct Rank {
    std::string name;
    int32_t profilePic = 0;  // index into the profile pictures of the game settings
    int32_t score = 0;       // trophies

    static constexpr auto Fields() {
        return std::make_tuple(JsonField("name", &Rank::name), JsonField("profilePic", &Rank::profilePic),
                               JsonField("score", &Rank::score));
    }
    friend bool operator==(const Rank&, const Rank&) = default;
};

// The bottom-bar buttons, stored by their integer value. BottomBarUI names it Buttons.
enum class BottomBarButtons : int32_t { Home = 0, Shop = 1, Deck = 2, LeaderBoard = 3, TrophyRoad = 4 };

}  // namespace game
