/*
 * Captures a battle as it is played so that it can be run again. The start of a battle snapshots
 * the state into a fresh replay, the input handlers append events tagged with a frame number, and
 * the end-of-frame hook stores the frame's length and asks the watch for a result. A result trims
 * the replay, has it written and then drops it. A non-null replay_ therefore marks a recording in
 * progress, and watch_ is created and reset together with it. Frame numbers count from
 * firstFrame_, which is set anew for each recorded battle.
 */
#include "game/replay/ReplayRecorder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WholeFile.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"
#include "game/flow/BattleStart.h"
#include "game/opponent/EnemyManager.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveLocation.h"
#include "game/ui/BackAction.h"

namespace game::replay {
namespace {

// The recorder that the static functions act on. Awake sets it and OnDestroy clears it, so it can
// be null and is tested before use.
ReplayRecorder* current = nullptr;

}  // namespace

ReplayRecorder* ReplayRecorder::Install(engine::Scene& scene) {
    engine::Node* node = scene.CreateNode("Replays");
    return node->AddComponent<ReplayRecorder>();
}

void ReplayRecorder::RecordBackAction() {
    // The back action runs outside the input queue (a phone's button, Escape): it is input too.
    engine::Input::SetBackHandler([] {
        // Looked up at each press, not when the handler is set, so the back action still works
        // after the recorder is gone.
        if (current) {
            ReplayInput back;
            back.kind = ReplayInput::Kind::Back;
            // Recorded before GoBack acts, so the press goes to the battle it was made in,
            // whatever the action does to that battle.
            current->AddInput(back);
        }
        return GoBack();
    });
}

void ReplayRecorder::AbandonBattle() {
    if (!current) return;
    current->replay_.reset();
    current->watch_.reset();
}

// Each handler is added with `this` as its owner, which is the key OnDestroy uses to remove it; a
// handler left behind would call into a destroyed recorder.
void ReplayRecorder::Awake() {
    current = this;
    BattleStart::onStarting.Add([this](bool firstStart) { BattleStarting(firstStart); }, this);
    engine::Input::OnPointer().Add(
        [this](const engine::PointerEvent& e) {
            ReplayInput in;
            in.pointer = e;
            AddInput(in);
        },
        this);
    engine::Input::OnKey().Add(
        [this](const engine::KeyEvent& e) {
            ReplayInput in;
            in.kind = ReplayInput::Kind::Key;
            in.key = e;
            AddInput(in);
        },
        this);
    if (engine::Scene* s = scene()) s->Hooks().render.Add([this] { FrameEnded(); }, this);
}

void ReplayRecorder::OnDestroy() {
    // Another recorder may have made itself current in its own Awake, and then it has to stay so.
    if (current == this) current = nullptr;
    BattleStart::onStarting.RemoveAll(this);
    engine::Input::OnPointer().RemoveAll(this);
    engine::Input::OnKey().RemoveAll(this);
    if (engine::Scene* s = scene()) s->Hooks().render.RemoveAll(this);
}

void ReplayRecorder::BattleStarting(bool firstStart) {
    if (SaveLocation::Folder().empty()) return;
    auto r = std::make_unique<Replay>();
    r->gameVersion = GameVersion();
    r->contentHash = ContentHash();
    r->seed = engine::Random::CurrentSeed();
    r->level = PlayerData::Levels::SelectedLevelIdx.value() + 1;
    r->king = PlayerData::Cards::selectedKing.value();
    if (engine::Scene* s = scene())
        if (EnemyManager* opponent = s->FindComponent<EnemyManager>(true))
            r->opponent = opponent->kingId.name;
    r->screenWidth = engine::Screen::width();
    r->screenHeight = engine::Screen::height();
    r->pixelScale = engine::Screen::pixelScale();
    r->startsInFrame = engine::FrameLoop::InFrame();
    r->firstStart = firstStart;
    r->clocks = engine::FrameLoop::ClocksBeforeFrame();
    r->random = engine::SaveRandomState();
    r->save = engine::Storage::Current().Entries();
    // Frame 0 is the running frame when the battle starts inside one, otherwise the next: at
    // frameCount 500 that is 500 or 501.
    firstFrame_ = engine::Time::frameCount() + (r->startsInFrame ? 0 : 1);
    // A battle still being recorded is replaced here without being written.
    replay_ = std::move(r);
    watch_ = std::make_unique<BattleWatch>();
}

// Inside a frame, frameCount 503 with firstFrame_ 500 gives frame 3; between frames the same count
// gives 4.
void ReplayRecorder::AddInput(const ReplayInput& input) {
    if (!replay_) return;
    // Input between frames (the back action) belongs to the frame that comes next.
    const int64_t frame = engine::Time::frameCount() + (engine::FrameLoop::InFrame() ? 0 : 1) - firstFrame_;
    if (frame < 0) return;
    replay_->inputs.push_back({static_cast<uint32_t>(frame), input});
}

void ReplayRecorder::FrameEnded() {
    if (!replay_) return;
    const int64_t frame = engine::Time::frameCount() - firstFrame_;
    if (frame < 0) return;
    // Storing by index keeps entry n the length of frame n: a skipped frame leaves a default
    // entry, and a second call in one frame overwrites instead of appending.
    if (replay_->deltas.size() <= static_cast<size_t>(frame))
        replay_->deltas.resize(static_cast<size_t>(frame) + 1);
    replay_->deltas[static_cast<size_t>(frame)] = engine::Time::unscaledDeltaTime();
    if (!watch_->Frame(*scene())) return;
    replay_->result = watch_->Result();
    // Input that came after the result is not part of the battle.
    replay_->deltas.resize(static_cast<size_t>(frame) + 1);
    std::erase_if(replay_->inputs, [&](const FrameInput& in) { return in.frame > frame; });
    Write();
    // Dropped even when writing failed, since the battle is over. Write reads replay_, so this has
    // to come after it.
    replay_.reset();
    watch_.reset();
}

void ReplayRecorder::Write() {
    const std::filesystem::path folder = std::filesystem::path(SaveLocation::Folder()) / kFolder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string name = ReplayFileName(replay_->seed);
    std::filesystem::path file = folder / name;
    // Two battles within a millisecond (the bot) get a counted name each.
    for (int n = 2; std::filesystem::exists(file, ec); ++n)
        file = folder / (std::filesystem::path(name).stem().string() + "-" + std::to_string(n) + kExtension);
    // Whole files only: a run stopped while writing never leaves a cut replay.
    std::string error;
    if (!engine::WriteWholeFile(file, EncodeReplay(*replay_), error)) {
        engine::Log::Error("Replays: " + error);
        return;
    }
    // Reached only after a successful write, so LastFile names a file that was written and no old
    // replay is deleted for a failed one.
    lastFile_ = file;
    engine::Log::Info("Replays: battle recorded in " + file.string());
    PruneReplays(folder, kKept);
}

// Fields run from year to millisecond, in UTC and zero-padded, so name order is time order, which
// PruneReplays relies on: millisecond 7 becomes 007 and sorts before 042.
std::string ReplayFileName(uint64_t seed) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&t, &utc);
    // Even a seed of 20 digits makes a name of only 51 characters.
    char name[96];
    std::snprintf(name, sizeof name, "%04d%02d%02d-%02d%02d%02d-%03d-seed%llu%s", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms),
                  static_cast<unsigned long long>(seed), ReplayRecorder::kExtension);
    return name;
}

void PruneReplays(const std::filesystem::path& folder, int keep) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error_code forms a missing or unreadable folder ends the listing instead of
    // throwing. Files with another extension are neither counted nor deleted.
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ReplayRecorder::kExtension)
            files.push_back(it->path());
    if (static_cast<int>(files.size()) <= keep) return;
    std::sort(files.begin(), files.end());
    // The oldest names come first: with 23 files and keep 20, i takes 0, 1 and 2.
    for (size_t i = 0; i + static_cast<size_t>(keep) < files.size(); ++i)
        std::filesystem::remove(files[i], ec);
}

}  // namespace game::replay
