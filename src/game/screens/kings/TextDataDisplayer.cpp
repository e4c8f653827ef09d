/*
 * Supplies a label with values from the player data as text and ties its refresh to the data's
 * change event. GetValue turns a key into a string, numbers in plain decimal form.
 */
#include "game/screens/kings/TextDataDisplayer.h"

#include "game/save/PlayerData.h"

namespace game {

std::string TextDataDisplayer::GetValue(Values value) {
    using namespace PlayerData;
    switch (value) {
        case Values::Coins:
            return std::to_string(Currency::GetCurrencyAmount(CurrencyType::Coins));
        case Values::Gems:
            return std::to_string(Currency::GetCurrencyAmount(CurrencyType::Gems));
        case Values::PlayerRank:
            return std::to_string(PlayerStats::PlayerRank.value());
        case Values::PlayerName:
            return PlayerStats::PlayerName.value();
        case Values::EnemyName:
            return PlayerStats::OpponentName.value();
        case Values::EnemyRank:
            return std::to_string(PlayerStats::OpponentTrophy.value());
        // Listed by name with no default, so a compiler that checks enum switches can point out a
        // newly added key.
        case Values::Experience:
        case Values::DiskParts:
        case Values::WeaponParts:
        case Values::MicroChips:
            break;
    }
    return {};
}

void TextDataDisplayer::SubscribeOnChangeEvent() {
    // The second argument tags the handler with this object, which is how the unsubscribe finds
    // and removes it.
    PlayerData::OnValueChanged.Add([this] { DataChanged(); }, this);
}

void TextDataDisplayer::UnsubscribeOnChangeEvent() {
    PlayerData::OnValueChanged.RemoveAll(this);
}

}  // namespace game
