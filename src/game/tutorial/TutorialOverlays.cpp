// The two hint overlays as the canvas shows them: a frame around the thing to touch, a pointing
// hand on it and one line of hint text. Nothing of them takes touches: the player drags
// through them.
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/HandPicture.h"
#include "game/tutorial/TutorialCardToGrid.h"
#include "game/tutorial/TutorialFinger.h"
#include "game/tutorial/TutorialLevelUpBuilding.h"
#include "game/tutorial/TutorialUI.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {

// The highlight is a frame, so the cards and cells it marks keep their own colours.
constexpr engine::Color kCutoutColor{1, 0.85f, 0.3f, 0.95f};
constexpr float kCutoutLine = 6;
constexpr engine::Vec2 kHandSize{132, 132};
constexpr engine::Vec2 kCarriedCardSize{64, 90};
constexpr float kShowSeconds = 0.3f;
constexpr float kFingerLoopSeconds = 1.2f;

void NoTouches(engine::Node* n) {
    for (engine::Graphic* g : n->GetComponents<engine::Graphic>()) g->raycastTarget = false;
    for (engine::Node* child : n->Children()) NoTouches(child);
}

struct Overlay {
    engine::Node* node = nullptr;
    engine::Animator* anim = nullptr;
    engine::RectTransform* cutout = nullptr;
    engine::RectTransform* finger = nullptr;
};

Overlay BuildOverlay(engine::Scene& scene, engine::Node* parent, const char* name, const std::string& hint,
                     engine::Vec2 cutoutAt, engine::Vec2 cutoutSize) {
    Overlay o;
    o.node = ui::Fill(scene, parent, name)->node();
    o.node->SetActive(false);
    o.anim = o.node->AddComponent<engine::Animator>();
    o.anim->states.push_back({"Show", kShowSeconds, ""});
    o.cutout = ui::Place(scene, o.node, "Cutout", {0.5f, 0.5f}, cutoutAt, cutoutSize);
    ui::Outline(scene, o.cutout->node(), kCutoutLine, kCutoutColor);
    // The rectangle's pivot is the fingertip, so the overlay places the point the hand shows.
    o.finger = ui::Place(scene, o.node, "Finger", {0.5f, 0.5f}, cutoutAt, kHandSize);
    o.finger->pivot = tutorial::kFingertip;
    engine::Node* hand = ui::Fill(scene, o.finger->node(), "Hand")->node();
    auto* motion = hand->AddComponent<TutorialFinger>();
    // The card a drag carries, under the fingertip and behind the hand.
    engine::Image* card = ui::Box(scene, hand, "Card", tutorial::kFingertip, {0, 0}, kCarriedCardSize,
                                  ui::UiColors::PanelLight);
    card->node()->GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    ui::Outline(scene, card->node(), 4, ui::UiColors::Text);
    card->node()->SetActive(false);
    motion->carried = card->node();
    // The picture is painted when a hint first shows (TutorialFinger), not at start.
    motion->hand = ui::Fill(scene, hand, "Picture")->node()->AddComponent<engine::Image>();
    auto* fingerAnim = o.finger->node()->AddComponent<engine::Animator>();
    fingerAnim->states.push_back(
        {TutorialLevelUpBuilding::kFingerState, kFingerLoopSeconds, TutorialLevelUpBuilding::kFingerState});
    engine::Image* band =
        ui::Box(scene, o.node, "HintBand", {0.5f, 0.5f}, {0, 250}, {640, 96}, ui::UiColors::Panel);
    ui::Text(scene, band->node(), "Hint", {0.5f, 0.5f}, {0, 0}, {620, 90}, hint, ui::TypeScale::Small);
    NoTouches(o.node);
    return o;
}

template <typename T>
T* AddHint(const Overlay& o, float offsetX, float offsetY) {
    T* hint = o.node->AddComponent<T>();
    hint->cutout = o.cutout;
    hint->finger = o.finger;
    hint->offsetX = offsetX;
    hint->offsetY = offsetY;
    return hint;
}

}  // namespace

TutorialUI* BuildTutorialUI(engine::Scene& scene, engine::Node* parent) {
    engine::Node* root = ui::Fill(scene, parent, "Tutorial")->node();
    // The hand of cards lies along the bottom of the screen.
    Overlay drag = BuildOverlay(scene, root, "DragCardToGrid", "Drag a card from your hand onto a free cell",
                                {0, -500}, {660, 250});
    AddHint<TutorialCardToGrid>(drag, 0, 10)->placeInUpdate = true;
    Overlay levelUp =
        BuildOverlay(scene, root, "LevelUp", "Drop it on the same unit to level it up", {0, 0}, {150, 150});
    AddHint<TutorialLevelUpBuilding>(levelUp, 0, 0);

    auto* tutorial = root->AddComponent<TutorialUI>();
    using Step = TutorialUI::TutorialStep;
    for (auto [step, o] : {std::pair{Step::DragCardToGrid, drag}, std::pair{Step::LevelUp, levelUp}}) {
        TutorialUI::TutorialStepData data;
        data.tutorialStep = step;
        data.stepObject = o.node;
        data.anim = o.anim;
        data.showClipName = "Show";
        tutorial->tutorialSteps.push_back(std::move(data));
    }
    return tutorial;
}

}  // namespace game
