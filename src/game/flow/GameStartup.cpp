#include "game/flow/GameStartup.h"

#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/analytics/AnalyticsFile.h"
#include "game/art/PictureMaker.h"
#include "game/audio/GameAudio.h"
#include "game/board/BoardTemplates.h"
#include "game/board/BuffTemplates.h"
#include "game/board/KingTemplates.h"
#include "game/camera/GameCamera.h"
#include "game/cards/CardManager.h"
#include "game/combat/AttackTemplates.h"
#include "game/combat/KingUnitController.h"
#include "game/combat/Projectile.h"
#include "game/combat/UnitTemplates.h"
#include "game/content/KingAssets.h"
#include "game/flow/FlowHooks.h"
#include "game/flow/GameManager.h"
#include "game/meta/DifficultySettings.h"
#include "game/meta/NameValidator.h"
#include "game/meta/PlayerTalentCards.h"
#include "game/models/Icons.h"
#include "game/models/Stage.h"
#include "game/opponent/OpponentTemplates.h"
#include "game/replay/ReplayRecorder.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveLocation.h"
#include "game/ui/BackAction.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/PlayerSettings.h"

namespace game {

void RegisterGameTemplates(engine::TemplateLibrary& library) {
    RegisterBoardTemplates(library);
    RegisterBuffTemplates(library);
    RegisterKingTemplates(library);
    RegisterUnitTemplates(library);
    RegisterKingUnitTemplates(library);
    RegisterAttackTemplates(library);
    RegisterProjectileTemplates(library);
    RegisterOpponentTemplates(library);
    PlayerTalentCards::RegisterTemplate(library);
    RegisterAudioAndFeedback(library);
}

void PrepareSaveReading() {
    // Stored names are shown on several screens: one that no player could have typed is not.
    PlayerData::PlayerStats::PlayerName.accepts = NameValidator::IsWellFormed;
    PlayerData::PlayerStats::OpponentName.accepts = NameValidator::IsWellFormed;
    // Only the defaults change: a stored selection and stored unlocks stay as they are.
    const KingAssets* kings = KingAssets::Instance();
    if (kings && !kings->kingAssets.empty() && kings->kingAssets.front()) {
        PlayerData::Cards::SetFirstKing(kings->kingAssets.front()->name);
        PlayerData::Cards::KeepKnownKings([kings](const std::string& k) { return kings->GetKingAsset(k); });
    }
}

bool OpenGameSave(const std::string& saveDirOption) {
    const bool opened = SaveLocation::OpenCurrentStore(saveDirOption);
    if (opened)
        AnalyticsFile::Install(SaveLocation::Folder());
    else
        AnalyticsFile::Uninstall();
    PrepareSaveReading();
    return opened;
}

void CloseGameSave() {
    AnalyticsFile::Uninstall();
    UseStore(nullptr);
    SaveLocation::SetFolder("");
}

GameManager* BuildGameScene(engine::Scene& scene) {
    scene.MakeCurrent();
    RegisterGameTemplates(scene.Templates());
    SetBoardCollisions(scene.System<engine::PhysicsWorld>().Matrix());
    DifficultySettings::LoadTuning();
    // The hand is made on first use; the way back to the menu destroys whatever hand there is.
    FlowHooks::destroyHand = &CardManager::DestroyHand;
    GameManager* manager = GameManager::Instance();
    if (manager) manager->BuildBattleObjects();
    return manager;
}

bool BuildPlayableGame(engine::Scene& scene) {
    // Before any screen shows a card or a king; headless runs have no backend to draw them.
    if (engine::RenderBackend* backend = scene.System<engine::RenderSystem>().Backend())
        art::MakePicturesOnDemand(*scene.CreateNode("Pictures"), *backend);
    replay::ReplayRecorder::Install(scene);
    BuildGameInterface(scene);
    replay::ReplayRecorder::RecordBackAction();
    PlayerSettings::Apply(scene);
    if (!BuildGameScene(scene)) return false;
    engine::Node* stage = scene.CreateNode("Stage");
    BuildGameCamera(*models::Stage::Build(scene, stage));
    models::Stage::SeatBoards(scene);
    // The board is rebuilt from its template after every battle: each new one is seated too.
    GameManager::OnBattleObjectsBuilt.Add([stage = engine::Handle<engine::Node>(stage)] {
        if (engine::Node* n = stage.Get()) models::Stage::SeatBoards(*n->scene());
    });
    return true;
}

void BuildGameInterface(engine::Scene& scene) {
    scene.MakeCurrent();
    GameScreens::Clear();
    RegisterGameScreens();
    // The currency glyphs of price texts.
    models::RegisterTextSprites();
    GameCanvas::Build(scene);
    engine::Input::SetBackHandler(GoBack);
}

}  // namespace game
