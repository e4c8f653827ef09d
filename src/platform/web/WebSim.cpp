#include "platform/web/WebSim.h"

#include <cstdio>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/storage/MemoryStore.h"
#include "game/audio/GameAudio.h"
#include "game/content/KingAssets.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveLocation.h"
#include "game/sim/SimReport.h"
#include "game/sim/SimSession.h"

namespace platform::web {

void RunSim(uint64_t seed) {
    engine::Resources::SetDataFolder("/data");
    engine::Random::Seed(seed);
    game::UseStore(std::make_shared<engine::MemoryStore>());
    // A fresh save owns the catalogue's first king, as one opened by the game does.
    const game::KingAssets* kings = game::KingAssets::Instance();
    if (kings && !kings->kingAssets.empty() && kings->kingAssets.front())
        game::PlayerData::Cards::SetFirstKing(kings->kingAssets.front()->name);
    engine::Log::SetVerbose(false);
    game::UseFeedbackServices();
    game::sim::SimSession session(seed);
    if (!session.Start()) {
        std::printf("spinward sim: the game did not start\n");
        return;
    }
    game::sim::BattleRecord record = session.PlayBattle();
    record.seed = seed;
    std::printf("spinward sim %s\n", game::sim::SimReport::Line(record).c_str());
    std::fflush(stdout);
}

}  // namespace platform::web
