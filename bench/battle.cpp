// One battle frame on the real scene with N units on each side (50 to 2000; 500 is the figure
// the game is held to) fighting on the island: the player's unit tiles fill the board, the
// opponent's land from boats around the beach. Units are made too tough to die so every measured
// frame has the full crowd. Sounds, pops and floating texts go to the real managers, as in the
// game. The allocations a measured frame makes are counted: over all frames, and over the frames
// that build no unit (the king's looks build units on the tiles they fire, and with nobody dying
// the crowd only grows).
// One size a process (the game's singletons outlive a scene): SPINWARD_BENCH_UNITS=1000 picks it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "framework/services/Recordings.h"
#include "game/audio/GameAudio.h"
#include "game/board/BoardTile.h"
#include "game/board/Grid.h"
#include "game/board/GridElement.h"
#include "game/board/KingBattle.h"
#include "game/combat/UnitTile.h"
#include "game/content/ContentCheck.h"
#include "game/flow/FlowHooks.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStartup.h"
#include "game/opponent/EnemyFlow.h"
#include "game/save/PlayerData.h"

#include "CountingAllocator.h"

namespace {

constexpr float kFrameDelta = 1.0f / 60.0f;
constexpr float kToughness = 1e9f;

struct BattleWorld {
    BattleWorld() {
        engine::Log::SetQuiet(true);
        engine::Time::Reset();
        engine::Time::SetFixedFrameDelta(kFrameDelta);
        engine::Random::Seed(12345);
        engine::Storage::SetCurrent(store);
        scene.MakeCurrent();
        engine::Resources::SetDataFolder(std::filesystem::path(__FILE__).parent_path().parent_path() /
                                         "data");
        game::ForgetContent();
        framework::ClearRecordings();
        game::GameManager::ResetStatics();
        game::FlowHooks::Reset();
        game::KingBattle::Reset();
        game::PlayerData::Cards::selectedKing.value("Warden");
    }
    ~BattleWorld() {
        game::FlowHooks::Reset();
        game::GameManager::ResetStatics();
        engine::Time::Reset();
        engine::Storage::SetCurrent(nullptr);
    }
    std::shared_ptr<engine::MemoryStore> store = std::make_shared<engine::MemoryStore>();
    game::FeedbackServices feedback;
    engine::Scene scene;
    engine::FrameLoop loop{scene};
};

int LiveUnits(const std::vector<game::UnitTile*>& tiles) {
    int n = 0;
    for (game::UnitTile* t : tiles) n += t->UnitCount();
    return n;
}

// Tops the tiles up, one unit at a time in turn, to the side's head count.
void FillTo(const std::vector<game::UnitTile*>& tiles, int count) {
    for (size_t i = 0; LiveUnits(tiles) < count && i < 100000; ++i) tiles[i % tiles.size()]->AddUnit();
}

// SPINWARD_BENCH_STACKS=1 prints the call stacks of the quiet frames' allocations.
bool StacksAsked() {
    const char* asked = std::getenv("SPINWARD_BENCH_STACKS");
    return asked && *asked && *asked != '0';
}

void BM_BattleFrame(benchmark::State& state) {
    const int unitsPerSide = static_cast<int>(state.range(0));
    BattleWorld w;
    game::GameManager* gm = game::BuildGameScene(w.scene);
    if (!gm) {
        state.SkipWithError("no game scene");
        return;
    }
    w.loop.StepFrames(1);  // a first start opens the battle
    game::Grid* grid = w.scene.FindComponent<game::Grid>(true);
    if (!grid) {
        state.SkipWithError("no board");
        return;
    }

    std::vector<game::UnitTile*> player;
    const char* playerCards[] = {"Peasants", "Archers"};
    for (const engine::Handle<game::GridElement>& element : grid->elements) {
        if (!element || !element->boardTile || element->boardTile->tileType() != game::TileType::Empty)
            continue;
        const game::CardData card{game::CardId{playerCards[player.size() % 2]}, 0};
        if (!element->AddCard(card)) continue;
        if (auto* tile = dynamic_cast<game::UnitTile*>(element->boardTile.Get())) player.push_back(tile);
    }

    std::vector<game::UnitTile*> opponent;
    const char* boatTiles[][2] = {{"Tiles/Peasants", "Peasants"}, {"Tiles/Archers", "Archers"}};
    constexpr int kBoats = 12;
    for (int b = 0; b < kBoats; ++b) {
        const float angle = 6.2831853f * static_cast<float>(b) / kBoats;
        engine::Node* boat = w.scene.CreateNode("Boat");
        boat->SetPosition({13 * std::sin(angle), 2.1f, 13 * std::cos(angle)});
        engine::Node* made = w.scene.Instantiate(boatTiles[b % 2][0], boat);
        auto* tile = made ? made->GetComponent<game::UnitTile>() : nullptr;
        if (!tile) continue;
        tile->SetOwner(false);
        tile->AddCard(game::CardData{game::CardId{boatTiles[b % 2][1]}, 0});
        opponent.push_back(tile);
    }
    if (player.empty() || opponent.empty()) {
        state.SkipWithError(("no unit tiles: " + std::to_string(player.size()) + " player, " +
                             std::to_string(opponent.size()) + " opponent, " +
                             std::to_string(grid->elements.size()) + " cells, " +
                             std::filesystem::path(__FILE__).string())
                                .c_str());
        return;
    }
    FillTo(player, unitsPerSide);
    FillTo(opponent, unitsPerSide);
    for (game::UnitTile* t : player) t->IncreaseMaxHealth(kToughness);
    for (game::UnitTile* t : opponent) t->IncreaseMaxHealth(kToughness);

    gm->ResumeGame();
    // The battle must not end or pause for a card while it is measured.
    game::KingBattle::gameOver = [](bool) {};
    game::EnemyFlow::giveCard = [] {};
    for (game::UnitTile* t : opponent) t->MakeLandfall();
    w.loop.StepSeconds(3);  // the landing and the first clashes

    const bool stacks = StacksAsked();
    bench::RecordStacks(stacks);
    const uint64_t allocationsBefore = bench::Allocations();
    uint64_t quietAllocations = 0;
    int quietFrames = 0;
    // The quiet frames that allocated, and the last of them (frames counted from 1): when the
    // warm-up's growing lists ended.
    int allocatingQuietFrames = 0;
    int lastAllocatingQuietFrame = 0;
    int frame = 0;
    int units = LiveUnits(player) + LiveUnits(opponent);
    for (auto _ : state) {
        const uint64_t before = bench::Allocations();
        const int mark = bench::StackMark();
        w.loop.Step(kFrameDelta);
        const uint64_t made = bench::Allocations() - before;
        state.PauseTiming();
        const int now = LiveUnits(player) + LiveUnits(opponent);
        ++frame;
        if (now == units) {
            quietAllocations += made;
            ++quietFrames;
            if (made > 0) {
                ++allocatingQuietFrames;
                lastAllocatingQuietFrame = frame;
            }
        } else {
            bench::DropStacks(mark);
        }
        units = now;
        state.ResumeTiming();
    }
    bench::RecordStacks(false);
    if (stacks) bench::PrintStacks();
    state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - allocationsBefore) /
                                         static_cast<double>(state.iterations());
    state.counters["allocs_per_quiet_frame"] =
        quietFrames > 0 ? static_cast<double>(quietAllocations) / quietFrames : 0.0;
    state.counters["quiet_frames"] = quietFrames;
    state.counters["allocating_quiet_frames"] = allocatingQuietFrames;
    state.counters["last_allocating_quiet_frame"] = lastAllocatingQuietFrame;
    state.counters["player_units"] = LiveUnits(player);
    state.counters["opponent_units"] = LiveUnits(opponent);
    state.counters["playing"] = game::GameManager::IsPlaying() ? 1 : 0;
}
// One run of fixed length: the game's singletons and class-wide hooks outlive a scene, so a
// second battle in one process would not start afresh.
int UnitsPerSide() {
    const char* asked = std::getenv("SPINWARD_BENCH_UNITS");
    const int units = asked ? std::atoi(asked) : 0;
    return units > 0 ? units : 500;
}
// SPINWARD_BENCH_FRAMES measures a longer stretch (the default 300 frames build no unit).
int Frames() {
    const char* asked = std::getenv("SPINWARD_BENCH_FRAMES");
    const int frames = asked ? std::atoi(asked) : 0;
    return frames > 0 ? frames : 300;
}
BENCHMARK(BM_BattleFrame)->Arg(UnitsPerSide())->Iterations(Frames())->Unit(benchmark::kMillisecond);

}  // namespace
