/*
 * Builds the layers on which a draw is staged and animates the decorative cards. TalentCardsUI
 * drives the rest: it moves the cards under cardAnimLayer, sets the dimming, fills the stats and
 * handles the skip button. FanOutCards shows the decorative cards and starts their animators;
 * Update then derives place and opacity from each animator's progress, and the end event hides the
 * card. Build order decides what is drawn over what, so a part added later covers earlier ones.
 */
#include "game/screens/talents/TalentCardsOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/talents/TalentCardElement.h"
#include "game/screens/talents/TalentCardsMerge.h"
#include "game/screens/talents/TalentCardsValues.h"
#include "game/ui/UiKit.h"

namespace game {

namespace {
// Where the decorative cards end up around the shown card, in canvas units.
constexpr engine::Vec2 kFanOut[] = {{-250, 70}, {-150, 150}, {150, 150}, {250, 70}};
}  // namespace

TalentCardsOverlay* TalentCardsOverlay::Build(engine::Scene& scene, engine::Node* parent) {
    const TalentCardsValues& values = TalentCardsValues::Get();
    const engine::Vec2 c{0.5f, 0.5f};
    engine::Node* n = ui::Fill(scene, parent, "TalentCardsOverlay")->node();
    auto* overlay = n->AddComponent<TalentCardsOverlay>();

    // The dimming takes the touches, so nothing under it is pressed while a draw is staged.
    auto* fade = ui::Fill(scene, n, "Fade")->node()->AddComponent<engine::Image>();
    fade->color = {0, 0, 0, 0};
    fade->node()->SetActive(false);
    overlay->fade = fade;

    engine::RectTransform* layer = ui::Place(scene, n, "CardAnimLayer", c, {0, 120}, {0, 0});
    overlay->cardAnimLayer = layer;
    // Added to the layer first, so the cards that TalentCardsUI later puts there are drawn over
    // them and these seem to come from behind.
    for (size_t i = 0; i < std::size(kFanOut); ++i) {
        engine::Node* card = ui::Box(scene, layer->node(), "FanOutCard", c, {0, 0}, TalentCardElement::kSize,
                                     {0.1f, 0.13f, 0.24f, 1})
                                 ->node();
        ui::Box(scene, card, "Inlay", c, {0, 0}, TalentCardElement::kSize - engine::Vec2{22, 22},
                {0.2f, 0.26f, 0.45f, 1});
        card->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
        auto* animator = card->AddComponent<engine::Animator>();
        animator->states = {{kFanOutCards, values.fanOutSeconds, ""}};
        // The end event holds a handle and not the raw node, so it can tell when the card has been
        // destroyed.
        engine::Handle<engine::Node> fanned(card);
        animator->onStateEnd.Add(
            [fanned](const std::string& state) {
                if (state == kFanOutCards && fanned) fanned->SetActive(false);
            },
            overlay);
        card->SetActive(false);
        overlay->fanOutCardsAnimators.emplace_back(animator);
        // Kept at the same index as the animator, which Update relies on.
        overlay->fanOutTargets_.push_back(kFanOut[i]);
    }
    overlay->talentCardsMerge = TalentCardsMerge::Build(scene, layer->node(), values.mergeSeconds);
    overlay->spawnCardPos = ui::Place(scene, n, "SpawnCardPos", {0.5f, 0}, {0, 260}, {0, 0});

    overlay->stats = ui::Text(scene, n, "Stats", c, {0, -170}, {640, 120}, "", ui::TypeScale::Body);
    overlay->stats->wrap = true;
    overlay->stats->node()->SetActive(false);

    engine::Button* skip = ui::CaptionButton(scene, n, "SkipButton", c, {0, 0}, {720, 1280}, "");
    // The button covers the screen with its own look cleared, so only the hint is visible while a
    // tap anywhere ends the stats.
    skip->node()->GetComponent<engine::RectTransform>()->Stretch();
    skip->node()->GetComponent<engine::Image>()->color = {0, 0, 0, 0};
    ui::Text(scene, skip->node(), "Hint", {0.5f, 0}, {0, 330}, {600, 40}, "Tap to continue",
             ui::TypeScale::Small)
        ->color = {1, 1, 1, 0.7f};
    skip->node()->SetActive(false);
    overlay->skipButton = skip;
    n->SetActive(false);
    return overlay;
}

void TalentCardsOverlay::FanOutCards() {
    for (auto& animator : fanOutCardsAnimators)
        if (animator) {
            // Update skips inactive cards, so the node is switched on before its state plays.
            animator->node()->SetActive(true);
            animator->Play(kFanOutCards);
        }
}

void TalentCardsOverlay::HideFanOutCards() {
    for (auto& animator : fanOutCardsAnimators)
        if (animator) animator->node()->SetActive(false);
}

// The decorative cards slide out from behind the shown card and fade.
void TalentCardsOverlay::Update() {
    for (size_t i = 0; i < fanOutCardsAnimators.size(); ++i) {
        engine::Animator* animator = fanOutCardsAnimators[i].Get();
        if (!animator || !animator->node()->ActiveSelf()) continue;
        const float t = animator->NormalizedTime();
        // Ease-out: fast at first, then slowing. At t = 0.5 eased is 0.75, so the first card is at
        // (-187.5, 52.5) with half its opacity.
        const float eased = 1 - (1 - t) * (1 - t);
        auto* rect = animator->node()->GetComponent<engine::RectTransform>();
        rect->anchoredPosition = engine::Vec2::Lerp({0, 0}, fanOutTargets_[i], eased);
        if (auto* group = animator->node()->GetComponent<engine::CanvasGroup>()) group->alpha = 1 - t;
    }
}

}  // namespace game
