#include "game/sim/BalanceBattle.h"

#include "engine/core/Log.h"
#include "game/audio/GameAudio.h"
#include "game/flow/GameStartup.h"
#include "game/save/PlayerData.h"
#include "game/save/TemporarySaveDir.h"
#include "game/screens/ingame/GameOverPopup.h"
#include "game/sim/SimSession.h"

namespace game::sim {
namespace {

// FNV-1a: stable across builds and platforms, unlike std::hash.
uint64_t Fnv1a(const std::string& text) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// A save as a player would have it on reaching the level with this king: past the first start
// (which goes straight into level 1) from level 2 on, the coins of the wins behind, the king chosen.
void PrepareSave(const BalanceTask& task) {
    PlayerData::Levels::SelectedLevelIdx.value(task.level - 1);
    if (task.level > 1) PlayerData::Levels::IsFirstTimeStarting.value(false);
    PlayerData::Currency::ModifyCurrencyAmount(CurrencyType::Coins, CoinsOnReaching(task.level));
    // The only king owned, so the king selection offers no other.
    PlayerData::Cards::unlockedKings.value({task.king});
    PlayerData::Cards::selectedKing.value(task.king);
}

}  // namespace

uint64_t BalanceSeed(const BalanceTask& task) {
    return Fnv1a(task.king + '/' + std::to_string(task.level) + '/' + std::to_string(task.index));
}

BattleRecord UnplayedRecord(const BalanceTask& task) {
    BattleRecord record;
    record.seed = BalanceSeed(task);
    record.level = task.level;
    record.king = task.king;
    record.errors = 1;
    return record;
}

int CoinsOnReaching(int level) {
    return (level - 1) * (GameOverPopup::kMinWinCoins + GameOverPopup::kMaxWinCoins) / 2;
}

BattleRecord PlayBalanceBattle(const BalanceTask& task) {
    TemporarySaveDir dir;
    if (dir.Path().empty() || !OpenGameSave(dir.Path())) {
        engine::Log::Error("balance: cannot open a fresh save");
        return UnplayedRecord(task);
    }
    PrepareSave(task);
    engine::Log::SetVerbose(false);
    BattleRecord record;
    {
        FeedbackServices feedback;
        SimSession session(BalanceSeed(task));
        if (session.Start()) {
            record = session.PlayBattle();
            record.seed = session.seed();
        } else {
            engine::Log::Error("balance: the game did not start");
            record = UnplayedRecord(task);
        }
    }
    CloseGameSave();
    return record;
}

}  // namespace game::sim
