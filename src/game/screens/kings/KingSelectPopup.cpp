/*
 * Builds the king selection and runs the choice through to the start of the battle. Build lays out
 * the dialog and a hidden template button; OnEnable then shows the opponent's king and matches a
 * growing pool of buttons to the owned kings in the save. A press goes to SelectedKing, which
 * stores the id and starts the game. The query methods read the same pool and save data.
 */
#include "game/screens/kings/KingSelectPopup.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/content/KingAssets.h"
#include "game/flow/GameManager.h"
#include "game/opponent/EnemyManager.h"
#include "game/save/PlayerData.h"
#include "game/screens/kings/KingPictures.h"
#include "game/screens/kings/KingSelectButton.h"
#include "game/ui/UiKit.h"

namespace game {

namespace {
// One button plus a gap of 20, so 170 per row.
constexpr float kButtonStep = KingSelectButton::kHeight + 20;
}

void KingSelectPopup::Build(engine::Scene& scene, engine::Node* element) {
    using namespace ui;
    Backdrop(scene, element);
    engine::Node* panel =
        Box(scene, element, "Panel", {0.5f, 0.5f}, {0, 0}, {640, 960}, UiColors::Panel)->node();
    Text(scene, panel, "Title", {0.5f, 1}, {0, -60}, {600, 70}, "Choose your king", ui::TypeScale::Title);
    engine::Node* opponent = Place(scene, panel, "Opponent", {0.5f, 1}, {0, -150}, {600, 130})->node();
    Text(scene, opponent, "Label", {0, 0.5f}, {0, 0}, {400, 60}, "Your opponent", ui::TypeScale::Body,
         engine::Label::Align::Right);
    auto* popup = element->AddComponent<KingSelectPopup>();
    popup->opponentKingIcon =
        Box(scene, opponent, "OpponentKingIcon", {1, 0.5f}, {-40, 0}, {130, 130}, UiColors::Text);
    engine::Node* list =
        Place(scene, panel, "Kings", {0.5f, 1}, {0, -280}, {KingSelectButton::kWidth, 700})->node();
    // The template also marks the place for the real buttons: OnEnable creates them under its
    // parent node.
    popup->kingButtonTemplate = KingSelectButton::Create(scene, list);
}

// Runs at each opening and reads the opponent and the owned kings afresh, since both may have
// changed since the last one.
void KingSelectPopup::OnEnable() {
    UI_Popup::OnEnable();
    if (engine::Image* opponent = opponentKingIcon.Get()) {
        const EnemyManager* enemy = scene() ? scene()->FindComponent<EnemyManager>(true) : nullptr;
        const KingAssets* kings = KingAssets::Instance();
        const KingAsset* king = enemy && kings ? kings->GetKingAsset(enemy->KingIdOf().name) : nullptr;
        // Before the opponent has a king (a screen opened on its own) the pair stays hidden.
        const engine::Sprite icon = ui::KingIcon(king);
        if (icon.Valid()) opponent->sprite = icon;
        // The parent is the opponent row, so its label disappears together with the icon.
        opponent->node()->Parent()->SetActive(icon.Valid());
    }
    KingSelectButton* templ = kingButtonTemplate.Get();
    if (!templ) return;
    templ->node()->SetActive(false);
    const std::vector<std::string> owned = PlayerData::Cards::unlockedKings.value();
    // The pool only grows. Its size before the push is the new button's slot, so the fourth button
    // sees size 3 and sits at y = -3 * 170 = -510. Positions are set once, as a slot never moves.
    while (kingButtons.size() < owned.size()) {
        KingSelectButton* b = KingSelectButton::Create(*scene(), templ->node()->Parent());
        auto* rect = b->node()->GetComponent<engine::RectTransform>();
        rect->anchoredPosition = {0, -kButtonStep * static_cast<float>(kingButtons.size())};
        kingButtons.push_back(b);
    }
    for (size_t i = 0; i < owned.size(); ++i) {
        // The handler takes its own copy of the id, because the press comes after this function,
        // and its list of owned kings, are gone.
        const std::string king = owned[i];
        if (KingSelectButton* b = kingButtons[i].Get())
            b->Setup(
                king, [this, king] { SelectedKing(king); }, static_cast<int>(i));
    }
    // A button beyond the owned kings (a save that lost one) shows nothing rather than a stale king.
    for (size_t i = owned.size(); i < kingButtons.size(); ++i)
        if (KingSelectButton* b = kingButtons[i].Get()) b->node()->SetActive(false);
}

// The choice is written to the save before the battle starts, so whatever the start reads from
// there is already the new king. With no replacement function and no game manager, the choice is
// stored and nothing else happens.
void KingSelectPopup::SelectedKing(const std::string& kingId) {
    PlayerData::Cards::selectedKing.value(kingId);
    if (startGame)
        startGame();
    else if (GameManager* gm = GameManager::Instance())
        gm->StartGame();
}

std::vector<std::string> KingSelectPopup::ShownKings() const {
    std::vector<std::string> shown;
    // Inactive buttons are skipped because a surplus one still holds the id of its last king.
    for (const auto& h : kingButtons)
        if (const KingSelectButton* b = h.Get(); b && b->node()->ActiveSelf()) shown.push_back(b->KingId());
    return shown;
}

std::string KingSelectPopup::SelectedKingId() {
    return PlayerData::Cards::selectedKing.value();
}

// The result follows the catalogue's order and skips null entries. It is also empty when there is
// no catalogue, so an empty list does not prove that the player owns every king.
std::vector<std::string> KingSelectPopup::LockedKings() {
    std::vector<std::string> locked;
    const KingAssets* kings = KingAssets::Instance();
    if (!kings) return locked;
    const std::vector<std::string> owned = PlayerData::Cards::unlockedKings.value();
    for (const KingAsset* k : kings->kingAssets)
        if (k && std::find(owned.begin(), owned.end(), k->name) == owned.end()) locked.push_back(k->name);
    return locked;
}

// Null when no active button has the king. A hidden button may still carry a matching id from an
// earlier opening and must not be found.
KingSelectButton* KingSelectPopup::ButtonFor(const std::string& kingId) const {
    for (const auto& h : kingButtons)
        if (KingSelectButton* b = h.Get(); b && b->node()->ActiveSelf() && b->KingId() == kingId) return b;
    return nullptr;
}

}  // namespace game
