// The save's entry readers on any stored text: the first byte picks the entry, the rest is the
// text the save holds for it. Reading, and the game's operations on what was read, must neither
// crash nor overflow.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/MemoryStore.h"
#include "game/save/PlayerData.h"
#include "game/save/PlayerDataUtil.h"
#include "game/save/SaveLocation.h"

namespace {

namespace PD = game::PlayerData;

// An entry of the time kind; the catalogue keeps none, the daily rewards would.
game::TimeData& StoredTime() {
    static game::TimeData time{"fuzz.time", game::DateTime::FromCivil(2024, 1, 1)};
    return time;
}

void Use(uint8_t which) {
    switch (which % 6) {
        case 0:
            for (auto type : {game::CurrencyType::Coins, game::CurrencyType::Gems}) {
                PD::Currency::ModifyCurrencyAmount(type, PD::Currency::GetCurrencyAmount(type));
                PD::Currency::ModifyCurrencyAmount(type, INT32_MIN);
            }
            break;
        case 1: {
            // A copy: every raise writes the list anew.
            auto& cards = PD::TalentCards::unlockedTalentCards;
            const std::vector<game::UnlockedTalentCard> owned = cards.value();
            for (const game::UnlockedTalentCard& card : owned)
                cards.SetTalentCardId(card.talentCardId, cards.GetTalentCardLevel(card.talentCardId));
            break;
        }
        case 2:
            (void)PD::Cards::unlockedKings.value();
            break;
        case 3:
            (void)PD::Ranking::rankList.value();
            break;
        case 4:
            (void)StoredTime().time();
            (void)StoredTime().timeSince();
            (void)StoredTime().timeLeftTo24H();
            break;
        case 5:
            (void)PD::BottomBarUI::unlockedButtons.value();
            break;
    }
}

std::string KeyOf(uint8_t which) {
    switch (which % 6) {
        case 0: return PD::Currency::CurrencyContainers.Key();
        case 1: return PD::TalentCards::unlockedTalentCards.Key();
        case 2: return PD::Cards::unlockedKings.Key();
        case 3: return PD::Ranking::rankList.Key();
        case 4: return StoredTime().Key();
        default: return PD::BottomBarUI::unlockedButtons.Key();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    auto store = std::make_shared<engine::MemoryStore>();
    store->SetString(KeyOf(data[0]), std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    game::UseStore(store);
    Use(data[0]);
    game::UseStore(nullptr);
    return 0;
}
