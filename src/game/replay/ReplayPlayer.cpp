#include "game/replay/ReplayPlayer.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemoryStore.h"
#include "engine/time/Time.h"
#include "framework/services/Recordings.h"
#include "game/board/KingBattle.h"
#include "game/flow/BattleStart.h"
#include "game/flow/FlowHooks.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStartup.h"
#include "game/opponent/EnemyManager.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveLocation.h"

namespace game::replay {

ReplayPlayer::ReplayPlayer(const Replay& replay, engine::Scene& scene, engine::FrameLoop& loop)
    : replay_(replay), scene_(scene), loop_(loop) {}

ReplayPlayer::~ReplayPlayer() {
    scene_.Hooks().input.RemoveAll(this);
    scene_.Hooks().render.RemoveAll(this);
    BattleStart::onStarting.RemoveAll(this);
    engine::Input::Reset();
}

bool ReplayPlayer::Start() {
    auto store = std::make_shared<engine::MemoryStore>();
    for (const engine::StoreEntry& e : replay_.save) {
        if (e.value.type == engine::StoreType::Int) store->SetInt(e.key, e.value.intValue);
        if (e.value.type == engine::StoreType::Float) store->SetFloat(e.key, e.value.floatValue);
        if (e.value.type == engine::StoreType::String) store->SetString(e.key, e.value.stringValue);
    }
    UseStore(store);
    PrepareSaveReading();
    // The save was taken as the battle began, just after a first start had marked itself done.
    if (replay_.firstStart) PlayerData::Levels::IsFirstTimeStarting.value(true);
    engine::Screen::Set(replay_.screenWidth, replay_.screenHeight, replay_.pixelScale);
    engine::Time::Reset();
    engine::Input::Reset();
    framework::ClearRecordings();
    GameManager::ResetStatics();
    FlowHooks::Reset();
    KingBattle::Reset();
    // The battle starts from the generator and the opponent it had, whichever way it is entered.
    BattleStart::onStarting.Add(
        [this](bool) {
            engine::RestoreRandomState(replay_.random);
            if (EnemyManager* opponent = scene_.FindComponent<EnemyManager>(true))
                opponent->kingId = KingId(replay_.opponent);
            watch_ = std::make_unique<BattleWatch>();
        },
        this);
    // From the menu the battle begins before frame 0's input is delivered, as the tap that began
    // it came first.
    scene_.Hooks().input.Add(
        [this] {
            if (armed_ && !replay_.firstStart && replay_.startsInFrame && next_ == 0 && !watch_)
                EnterBattle();
        },
        this);
    engine::Input::Install(scene_);
    if (!BuildPlayableGame(scene_)) return false;
    // A first start enters the battle in its first frame, frame 0; else the menu opens and settles.
    if (!replay_.firstStart)
        for (int i = 0; i < kMenuFrames; ++i) loop_.Step(1.0f / GameManager::kTargetFrameRate);
    engine::FrameLoop::RestoreClocks(replay_.clocks);
    armed_ = true;
    if (!replay_.firstStart && !replay_.startsInFrame) EnterBattle();
    scene_.Hooks().render.Add(
        [this] {
            if (watch_ && watch_->Frame(scene_)) done_ = true;
        },
        this);
    return true;
}

void ReplayPlayer::EnterBattle() {
    // As the menu's play action does.
    FlowHooks::OpenPanel(FlowHooks::Panels::Ingame);
    FlowHooks::CloseAllOverlays();
    if (GameManager* gm = GameManager::Instance()) gm->StartGame();
}

bool ReplayPlayer::Step() {
    if (done_ || next_ >= replay_.deltas.size()) return false;
    for (; nextInput_ < replay_.inputs.size() && replay_.inputs[nextInput_].frame == next_; ++nextInput_) {
        const ReplayInput& in = replay_.inputs[nextInput_].input;
        if (in.kind == ReplayInput::Kind::Back) engine::Input::Back();
        if (in.kind == ReplayInput::Kind::Pointer) engine::Input::Queue(in.pointer);
        if (in.kind == ReplayInput::Kind::Key) engine::Input::Queue(in.key);
    }
    loop_.Step(replay_.deltas[next_]);
    ++next_;
    return !done_;
}

}  // namespace game::replay
