/*
 * Builds the unlock celebration and shows the newest owned king in it. Build creates the widgets
 * once; OnEnable picks the last entry of the owned kings, fills portrait and name, and schedules
 * the fanfare. Collect closes the popup and only then goes on to the menu. The king must therefore
 * be in the save before the popup opens.
 */
#include "game/screens/kings/UnlockKingPopup.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "framework/routines/RoutineHelper.h"
#include "framework/services/Sounds.h"
#include "game/content/KingAssets.h"
#include "game/flow/GameManager.h"
#include "game/save/PlayerData.h"
#include "game/screens/kings/KingPictures.h"
#include "game/ui/UiKit.h"

namespace game {

void UnlockKingPopup::Build(engine::Scene& scene, engine::Node* element) {
    using namespace ui;
    Backdrop(scene, element);
    engine::Node* panel =
        Box(scene, element, "Panel", {0.5f, 0.5f}, {0, 0}, {620, 820}, UiColors::Panel)->node();
    Text(scene, panel, "Title", {0.5f, 1}, {0, -70}, {580, 70}, "New king unlocked!", ui::TypeScale::Title)
        ->color = UiColors::Button;
    auto* popup = element->AddComponent<UnlockKingPopup>();
    popup->portrait = Box(scene, panel, "Portrait", {0.5f, 0.5f}, {0, 70}, {360, 360}, UiColors::Text);
    popup->kingName =
        Text(scene, panel, "KingName", {0.5f, 0.5f}, {0, -170}, {580, 80}, "", ui::TypeScale::Title);
    popup->collectButton = CaptionButton(scene, panel, "Collect", {0.5f, 0}, {0, 70}, {360, 110}, "Collect");
    popup->collectButton->onClick.Add([popup] { popup->Collect(); });
}

void UnlockKingPopup::OnEnable() {
    UI_Popup::OnEnable();
    const std::vector<std::string> owned = PlayerData::Cards::unlockedKings.value();
    // With no owned king the id is empty rather than a read of the last element of an empty list.
    shownKing_ = owned.empty() ? std::string() : owned.back();
    const KingAssets* kings = KingAssets::Instance();
    const KingAsset* king = kings ? kings->GetKingAsset(shownKing_) : nullptr;
    if (engine::Label* name = kingName.Get()) {
        // A king missing from the catalogue is shown by its raw id in the normal text colour.
        name->text = king ? king->displayName : shownKing_;
        // Lighter than the king's colour, so dark colours stay readable on the panel.
        name->color =
            king ? engine::Color::Lerp(king->kingColor, ui::UiColors::Text, 0.35f) : ui::UiColors::Text;
    }
    if (engine::Image* p = portrait.Get()) {
        const engine::Sprite s = ui::KingPortrait(king);
        if (s.Valid())
            p->sprite = s;
        else
            p->sprite.reset();
    }
    // Stops a fanfare still waiting from an earlier opening, so that two cannot play; the new
    // handle then replaces the old one.
    framework::RoutineHelper::StopRoutine(sound_);
    sound_ = framework::RoutineHelper::DelayedCall(kSoundDelay,
                                                   [] { framework::Sounds::Current().PlaySound(kSound); });
}

void UnlockKingPopup::OnDisable() {
    // Closing within the one second delay cancels the fanfare, which would otherwise sound over
    // the next screen.
    framework::RoutineHelper::StopRoutine(sound_);
}

void UnlockKingPopup::Collect() {
    // The way to the menu is passed to Close as its callback, and goToMenu is looked up when that
    // runs, not at the press.
    Close([this] {
        if (goToMenu)
            goToMenu();
        else if (GameManager* gm = GameManager::Instance())
            gm->GoToMenu();
    });
}

}  // namespace game
