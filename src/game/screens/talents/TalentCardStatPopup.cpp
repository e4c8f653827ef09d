/*
 * Builds the detail dialog for one talent card and fills it on demand. Build leaves the card blank
 * and the texts empty, so Setup must follow to show a card, and it may be called again for another
 * one. The parts are kept in handles, and Setup tests each before use, so a part that is gone is
 * skipped.
 */
#include "game/screens/talents/TalentCardStatPopup.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/talents/TalentCardElement.h"
#include "game/screens/talents/TalentCardsValues.h"
#include "game/ui/CanvasController.h"
#include "game/ui/UiKit.h"

namespace game {

void TalentCardStatPopup::Build(engine::Scene& scene, engine::Node* node) {
    auto* popup = node->AddComponent<TalentCardStatPopup>();
    popup->closesOnBack = true;
    const engine::Vec2 c{0.5f, 0.5f};
    ui::Backdrop(scene, node);
    engine::Node* box = ui::Box(scene, node, "Dialog", c, {0, 40}, {620, 900}, ui::UiColors::Panel)->node();
    TalentCardElement* card = TalentCardElement::Build(scene, box);
    card->Rect()->anchoredPosition = {0, 190};
    // The same scale that TalentCardsUI gives a drawn card when it is shown in the middle of the
    // screen.
    card->SetCardScale(TalentCardsValues::Get().zoomedCardScale);
    popup->element = card;
    popup->description =
        ui::Text(scene, box, "Description", c, {0, -110}, {560, 90}, "", ui::TypeScale::Small);
    popup->description->wrap = true;
    popup->stats = ui::Text(scene, box, "Stats", c, {0, -230}, {560, 130}, "", ui::TypeScale::Small);
    popup->stats->wrap = true;
    popup->stats->color = ui::UiColors::Good;
    engine::Button* close =
        ui::CaptionButton(scene, box, "CloseButton", {0.5f, 0}, {0, 40}, {280, 90}, "Close");
    close->onClick.Add([] { CanvasController::ClosePopup(CanvasController::Popups::TalentCardStat); }, popup);
    popup->closeButton = close;
}

void TalentCardStatPopup::Setup(const TalentCard& talentCard) {
    const TalentCardAsset* asset = talentCard.asset();
    if (TalentCardElement* card = element.Get()) {
        card->Setup(talentCard);
        // The element is built face down, so it is turned up here.
        card->SetCardShowing();
        card->HideGlow(true);
        card->ShowDropShadow(true);
    }
    // A card with no asset blanks both texts, so those of the card shown before do not stay on.
    if (description) description->text = asset ? asset->description : "";
    if (stats) stats->text = asset ? asset->GetStatsText(talentCard.level) : "";
}

}  // namespace game
