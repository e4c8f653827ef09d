// The game as the front ends compose it: every hook the game's parts call out through is bound,
// every service the window and the sim install is the real one, and every component the content
// configures is part of the game. Part tests fill hooks with stand-ins; this one does not.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/SoundManager.h"
#include "framework/effects/FloatingTexts.h"
#include "framework/feedback/FeedbackManager.h"
#include "framework/services/Feedback.h"
#include "framework/services/FloatingTextService.h"
#include "framework/services/Haptics.h"
#include "framework/services/Recordings.h"
#include "framework/services/Sounds.h"
#include "game/analytics/Analytics.h"
#include "game/art/Pictures.h"
#include "game/audio/GameAudio.h"
#include "game/board/BoardTalents.h"
#include "game/board/BoardTile.h"
#include "game/board/Grid.h"
#include "game/board/GridElement.h"
#include "game/board/KingBattle.h"
#include "game/board/KingPoses.h"
#include "game/camera/CameraController.h"
#include "game/cards/CardElement.h"
#include "game/cards/CardSelectPopup.h"
#include "game/cards/HandTutorial.h"
#include "game/combat/AttackTile.h"
#include "game/combat/HealthbarCanvas.h"
#include "game/content/ContentCheck.h"
#include "game/content/CardAssets.h"
#include "game/content/ContentNames.h"
#include "game/content/KingAssets.h"
#include "game/flow/FlowHooks.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStartup.h"
#include "game/meta/DifficultySettings.h"
#include "game/meta/PlayerTalentCards.h"
#include "game/opponent/EnemyFlow.h"
#include "game/opponent/EnemyManager.h"
#include "game/replay/ReplayRecorder.h"
#include "game/save/PlayerData.h"
#include "game/tutorial/TutorialFinger.h"
#include "game/tutorial/TutorialUI.h"
#include "game/ui/CanvasController.h"
#include "game/screens/kings/KingPictures.h"
#include "support/PictureBackend.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace {

// Walks the hooks that Hooks lists through ForEachHook and notes the empty ones as "owner::name".
// A hook added to that listing is covered with no change here. Results are appended, so calls for
// several owners can share one list.
template <typename Hooks>
void AddUnbound(const char* owner, std::vector<std::string>& out) {
    Hooks::ForEachHook([&](const char* name, auto& hook) {
        if (!hook) out.push_back(std::string(owner) + "::" + name);
    });
}

// Overload for a single static hook that the test names itself. The argument count picks between
// the two: two arguments walk a type, three check one hook. The name is reported as given, so it
// has to carry its owner.
template <typename Hook>
void AddUnbound(const char* name, const Hook& hook, std::vector<std::string>& out) {
    if (!hook) out.push_back(name);
}

// Tests presence alone; a second T in the scene goes unnoticed.
template <typename T>
bool InScene(engine::Scene& scene) {
    return scene.FindComponent<T>(true) != nullptr;
}

// A test makes its own TestWorld, passes the scene to Compose and then steps frames. The world is
// a local of the test body, so it is already destroyed when TearDown resets the static state the
// game used.
class CompositionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is set before the content is forgotten, so what loads afterwards comes from
        // the repository's data directory.
        engine::Resources::SetDataFolder(DataFolder());
        game::ForgetContent();
        framework::ClearRecordings();
        game::GameManager::ResetStatics();
        // The hooks are static. One left bound by an earlier test would pass for a hook that this
        // composition had bound.
        game::FlowHooks::Reset();
        game::KingBattle::Reset();
        game::EnemyFlow::Reset();
        game::HandTutorial::Reset();
    }
    void TearDown() override {
        // Dropped by hand so the services end before the save closes and the hooks are reset. Left
        // to the member's destructor, they would live until after TearDown.
        feedback.reset();
        game::CloseGameSave();
        game::FlowHooks::Reset();
        game::KingBattle::Reset();
        game::EnemyFlow::Reset();
        game::HandTutorial::Reset();
        game::GameManager::ResetStatics();
    }
    static std::filesystem::path DataFolder() { return std::filesystem::path(SPINWARD_SOURCE_DIR) / "data"; }

    // What the window, the screenshot path and the sim do before their first frame, on a fresh
    // save in `dir`.
    void Compose(engine::Scene& scene) {
        // A failed ASSERT returns from Compose alone; the calling test continues with the failure
        // recorded.
        ASSERT_TRUE(game::OpenGameSave((dir.Path() / "save").string()));
        // Held by the fixture because a local would end with Compose, before the test steps a
        // frame or asks which service is current.
        feedback = std::make_unique<game::FeedbackServices>();
        ASSERT_TRUE(game::BuildPlayableGame(scene));
    }

    // Holds the save folder. TearDown closes the save before this member is destroyed.
    testing_support::TempDir dir;
    std::unique_ptr<game::FeedbackServices> feedback;
};

// Two frames run before the check, so a hook bound during start-up or in those first frames counts
// as bound.
TEST_F(CompositionTest, EveryHookIsBound) {
    TestWorld world;
    Compose(world.scene);
    world.StepFrames(2);

    // Names are gathered first and judged once at the end, so a single failure lists the whole set
    // of missing hooks.
    std::vector<std::string> unbound;
    AddUnbound<game::FlowHooks>("FlowHooks", unbound);
    AddUnbound<game::KingBattle>("KingBattle", unbound);
    AddUnbound<game::EnemyFlow>("EnemyFlow", unbound);
    AddUnbound<game::HandTutorial>("HandTutorial", unbound);
    // These seven hooks are checked by name, outside the ForEachHook walks above. Another hook of
    // this kind needs its own line here.
    AddUnbound("BoardTalents::source", game::BoardTalents::source, unbound);
    AddUnbound("BoardTile::isOnScreen", game::BoardTile::isOnScreen, unbound);
    AddUnbound("AttackTile::critSources", game::AttackTile::critSources, unbound);
    AddUnbound("CameraController::isMenuState", game::CameraController::isMenuState, unbound);
    AddUnbound("SoundManager::soundEnabled", framework::SoundManager::soundEnabled, unbound);
    AddUnbound("SoundManager::musicEnabled", framework::SoundManager::musicEnabled, unbound);
    AddUnbound("FeedbackManager::reduceMotion", framework::FeedbackManager::reduceMotion, unbound);
    std::string list;
    // The space goes before the name, so two missing hooks read "unbound: BoardTalents::source
    // BoardTile::isOnScreen".
    for (const std::string& u : unbound) list += " " + u;
    EXPECT_TRUE(unbound.empty()) << "unbound:" << list;
}

TEST_F(CompositionTest, EveryServiceIsTheRealOne) {
    TestWorld world;
    Compose(world.scene);
    world.StepFrames(1);
    EXPECT_NE(&framework::Sounds::Current(), &framework::Sounds::Recording()) << "sounds";
    EXPECT_NE(&framework::Feedback::Current(), &framework::Feedback::Recording()) << "flashes and pops";
    EXPECT_NE(&framework::FloatingTextService::Current(), &framework::FloatingTextService::Recording())
        << "floating texts";
    EXPECT_NE(&framework::Haptics::Current(), &framework::Haptics::Recording()) << "haptics";
    EXPECT_NE(&game::Analytics::Current(), &game::Analytics::Recording()) << "analytics";
    EXPECT_TRUE(InScene<game::replay::ReplayRecorder>(world.scene)) << "battles are recorded for replays";
    // A text asked for shows on the game's canvas.
    ASSERT_NE(framework::FloatingTexts::Instance(), nullptr) << "no floating texts on the canvas";
}

// A front end that draws gets every card's and king's picture from the composition; the screens
// then show them.
TEST_F(CompositionTest, ADrawingFrontEndGetsThePictures) {
    // The pictures are static, so they are emptied first; what is found below then comes from this
    // composition.
    game::art::Pictures::Clear();
    PictureBackend backend;
    TestWorld world;
    // The backend goes in before Compose, because the pictures under test are those supplied when
    // the game is composed with a backend already present.
    world.scene.System<engine::RenderSystem>().SetBackend(&backend);
    Compose(world.scene);
    world.StepFrames(1);
    for (const game::CardAsset* card : game::CardAssets::Instance()->cardAssets)
        EXPECT_TRUE(game::art::Pictures::Find(card->icon).Valid()) << card->name;
    const game::KingAsset* first = game::KingAssets::Instance()->kingAssets.front();
    // The portrait has to carry the texture stored under the king's profilePic, which ties what
    // the screen shows to the composed picture.
    EXPECT_EQ(game::ui::KingPortrait(first).texture, game::art::Pictures::Find(first->profilePic).texture);
    // The backend is a local known to the render system by pointer, so it is taken out before the
    // test ends. The pictures are cleared too, so that later tests find none made with this
    // backend.
    world.scene.System<engine::RenderSystem>().SetBackend(nullptr);
    game::art::Pictures::Clear();
}

// Every top-level content file is read by a part that the composed game holds: a component in the
// scene, a template it instantiates, or content it loads on demand. A new file must be placed here.
TEST_F(CompositionTest, EveryComponentTheContentConfiguresIsInTheGame) {
    TestWorld world;
    Compose(world.scene);
    world.StepFrames(1);
    engine::Scene& scene = world.scene;
    // Builds a check to be run later. The scene is captured by reference and the name as a
    // pointer, which stays valid because the callers pass string literals.
    auto templ = [&scene](const char* name) {
        return [&scene, name] { return scene.Templates().Has(name); };
    };
    auto loaded = [] { return true; };  // assets and screen values, checked by the content tests
    // Maps a file's stem to the check for its part. Boat.json gives the stem "Boat", whose check
    // asks whether the scene has a template of that name. A check runs when its file is met in the
    // folder, so an entry without a file is not reported.
    const std::map<std::string, std::function<bool()>> parts = {
        {"Board", [&] { return InScene<game::Grid>(scene); }},
        {"Boat", templ("Boat")},
        {"Camera", [&] { return InScene<game::CameraController>(scene); }},
        {"EnemyManager", [&] { return InScene<game::EnemyManager>(scene); }},
        {"FloatingTexts", [&] { return InScene<framework::FloatingTexts>(scene); }},
        {"KingPoses", [&] { return InScene<game::KingPoses>(scene); }},
        {"FeedbackManager", templ("FeedbackManager")},
        {"EffectManager", templ("EffectManager")},
        {"BottomBarUI", loaded},
        {"MainUI", loaded},
        {"CardAssets", loaded},
        {"CurrencyIcons", loaded},
        {"GameAssets", loaded},
        {"GameSettings", loaded},
        {"KingAssets", loaded},
        {"TalentCards", loaded},
    };
    // The iterator does not descend into subfolders, so files there need no entry in the map.
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder())) {
        if (entry.path().extension() != ".json") continue;
        const std::string stem = entry.path().stem().string();
        auto part = parts.find(stem);
        if (part == parts.end()) {
            // Records a failure and moves on, so one run names the other unplaced files as well.
            ADD_FAILURE() << stem << ".json configures nothing the composed game is known to hold";
            continue;
        }
        EXPECT_TRUE(part->second()) << stem << ".json configures a part missing from the game";
    }
}

// The opponent's streak and level terms are the authored ones, not the defaults in code.
TEST_F(CompositionTest, TheDifficultyIsTheAuthoredOne) {
    // Marks the static tuning with -1 before composing, so values left by an earlier test or the
    // defaults in code cannot pass for authored ones.
    game::DifficultySettings::tuning = {-1, -1, -1};
    TestWorld world;
    Compose(world.scene);
    const auto* authored =
        engine::Resources::Load<game::DifficultySettings::Tuning>(game::DifficultySettings::kTuningPath);
    ASSERT_NE(authored, nullptr) << "no authored difficulty";
    const game::DifficultySettings::Tuning& used = game::DifficultySettings::tuning;
    // The fields are compared one by one. A field added to Tuning needs a line here and a marker
    // value above.
    EXPECT_EQ(used.streakRotationMultiplier, authored->streakRotationMultiplier);
    EXPECT_EQ(used.streakRotationMultiplierMax, authored->streakRotationMultiplierMax);
    EXPECT_EQ(used.prLevelRotationMultiplier, authored->prLevelRotationMultiplier);
}

// Every tile and unit that has a bar draws it.
TEST_F(CompositionTest, EveryBarHasARenderer) {
    TestWorld world;
    Compose(world.scene);
    world.StepFrames(1);
    // The instances hang under a node of their own, apart from the composed board.
    engine::Node* shelf = world.scene.CreateNode("Shelf");
    // A set, so a template with several undrawn bars is named once.
    std::set<std::string> undrawn;
    for (const game::TemplateName& t : game::GameTemplates()) {
        // Neither is a tile or a unit, and the composed scene already holds a board and an
        // opponent.
        if (t.name == "Board" || t.name == "EnemyManager") continue;
        engine::Node* n = world.scene.Templates().Instantiate(world.scene, t.name, shelf);
        ASSERT_NE(n, nullptr) << t.name;
        // A template without bars runs this loop zero times and so passes.
        for (game::HealthbarCanvas* bar : n->GetComponentsInChildren<game::HealthbarCanvas>(true))
            if (!bar->renderer.Get()) undrawn.insert(std::string(t.name));
    }
    std::string list;
    for (const std::string& u : undrawn) list += " " + u;
    EXPECT_TRUE(undrawn.empty()) << "bars without a renderer:" << list;
}

}  // namespace

namespace {

// A new player's first placement: the drag hint's hand starts on a card of the hand and its drag
// ends over a free cell beside the king, found the way a dragged card finds its cell.
TEST_F(CompositionTest, TheDragHintsHandMovesFromACardToAFreeCellBesideTheKing) {
    TestWorld world;
    Compose(world.scene);
    using Step = game::TutorialUI::TutorialStep;
    engine::Node* step = nullptr;
    // The step is looked up again after each frame, since it may not exist or be active yet. The
    // loop ends as soon as the hint shows; 900 frames is the limit before the assertion below
    // fails.
    for (int i = 0; i < 900 && !(step && step->ActiveInHierarchy()); ++i) {
        world.StepFrames(1);
        step = game::TutorialUI::StepObject(Step::DragCardToGrid);
    }
    ASSERT_TRUE(step && step->ActiveInHierarchy()) << "the hint shows on a fresh save";
    world.StepFrames(2);

    auto* finger = step->FindChild("Finger")->GetComponent<engine::RectTransform>();
    auto* hand = step->FindChild("Finger/Hand")->GetComponent<game::TutorialFinger>();
    ASSERT_TRUE(finger && hand);
    const engine::Rect r = finger->CanvasRect();
    // The pivot is a fraction of the rectangle. With x 100, width 80 and pivot.x 0.25 the tip lies
    // at 100 + 80 * 0.25 = 120.
    const engine::Vec2 tip{r.x + r.width * finger->pivot.x, r.y + r.height * finger->pivot.y};
    bool onCard = false;
    auto* select = game::CanvasController::GetPopup<game::CardSelectPopup>();
    ASSERT_NE(select, nullptr);
    // Empty card slots are skipped; one card under the tip is enough.
    for (const auto& card : select->cardElements)
        if (const game::CardElement* c = card.Get())
            onCard = onCard || c->node()->GetComponent<engine::RectTransform>()->CanvasRect().Contains(tip);
    EXPECT_TRUE(onCard) << "the stroke starts on a card";

    auto* canvas = world.scene.FindComponent<engine::Canvas>(true);
    engine::Camera* camera = engine::Camera::Main(world.scene);
    ASSERT_TRUE(canvas && camera);
    // The travel is an offset in canvas units, so it is added to the tip first. The sum is then
    // turned into a screen point, which is what the camera needs to cast its ray.
    const engine::Vec2 drop = canvas->CanvasToScreenPoint(tip + hand->travel);
    engine::RaycastHit hit;
    // The mask limits the ray to the Grid layer, so colliders on other layers cannot stop it
    // before it reaches a cell.
    ASSERT_TRUE(engine::PhysicsWorld::Current()->Raycast(camera->ScreenPointToRay(drop), hit, 100,
                                                         engine::LayerMask::GetMask({"Grid"})))
        << "the stroke ends on the board";
    const game::GridElement* cell = hit.collider->node()->GetComponent<game::GridElement>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->boardTile->tileType(), game::TileType::Empty);
    bool besideKing = false;
    // A neighbour slot may be empty and a neighbour may have no tile; both are passed over. One
    // neighbour holding the king settles it.
    for (const auto& n : cell->neighbors)
        if (const game::GridElement* other = n.Get())
            besideKing =
                besideKing || (other->boardTile && other->boardTile->tileType() == game::TileType::King);
    EXPECT_TRUE(besideKing);
}

}  // namespace
