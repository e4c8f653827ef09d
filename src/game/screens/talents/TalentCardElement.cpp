/*
 * Builds one talent card and animates its flip, glow and drop shadow. Build makes the layers from
 * back to front and leaves the card face down; Setup then fills the face from a TalentCard. The
 * flip is a single angle, 0 for the face and 180 for the back, which SetTurn turns into a visible
 * side and a horizontal squeeze. Flip, glow and shadow have a routine handle each, and a new
 * animation stops the earlier one on its handle before it starts.
 */
#include "game/screens/talents/TalentCardElement.h"

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/math/Transcendental.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/routines/RoutineHelper.h"
#include "game/art/CardFrames.h"
#include "game/art/Pictures.h"
#include "game/screens/talents/CardMotion.h"
#include "game/screens/talents/TalentCardsValues.h"
#include "game/ui/UiKit.h"

namespace game {

namespace {

// Glow and shadow begin with alpha 0, and the fades change nothing but that alpha.
constexpr engine::Color kGlow{1, 0.86f, 0.35f, 0};
constexpr engine::Color kShadow{0, 0, 0, 0};
constexpr float kShadowAlpha = 0.45f;
constexpr float kStarSpacing = 28;
constexpr float kFlipSeconds = 0.25f;

void SetAlpha(engine::Image* image, float alpha) {
    if (image) image->color.a = alpha;
}

}  // namespace

TalentCardElement* TalentCardElement::Build(engine::Scene& scene, engine::Node* parent) {
    using ui::Box;
    using ui::Text;
    const engine::Vec2 c{0.5f, 0.5f};
    engine::Node* n = ui::Place(scene, parent, "TalentCard", c, {0, 0}, kSize)->node();
    auto* e = n->AddComponent<TalentCardElement>();
    e->glow = Box(scene, n, "Glow", c, {0, 0}, kSize + engine::Vec2{26, 26}, kGlow);
    e->dropShadow = Box(scene, n, "DropShadow", c, {7, -9}, kSize, kShadow);
    e->bg = Box(scene, n, "BG", c, {0, 0}, kSize, engine::Color::White());
    Box(scene, e->bg->node(), "Face", c, {0, -38}, {kSize.x - 16, 150}, {0, 0, 0, 0.22f});
    e->title = Text(scene, n, "Title", c, {0, 86}, {kSize.x - 14, 72}, "", 24);
    e->title->wrap = true;
    e->starTemplate = Text(scene, n, "StarTemplate", c, {0, 44}, {kStarSpacing, 30}, "\u2605", 28);
    e->starTemplate->color = {1, 0.84f, 0.2f, 1};
    e->starTemplate->node()->SetActive(false);
    e->icon = Box(scene, n, "Icon", c, {0, -18}, {72, 72}, engine::Color::White());
    e->icon->raycastTarget = false;
    e->valuesText = Text(scene, n, "Values", c, {0, -82}, {kSize.x - 24, 58}, "", 19);
    e->valuesText->wrap = true;
    engine::Node* tag = Box(scene, n, "NewTag", c, {62, 126}, {70, 30}, ui::UiColors::Bad)->node();
    Text(scene, tag, "Label", c, {0, 0}, {70, 30}, "NEW", 20);
    tag->SetActive(false);
    e->newTag = tag;
    // Made after the face's widgets so that it covers them while it is active.
    engine::Node* back = Box(scene, n, "BackSide", c, {0, 0}, kSize, {0.1f, 0.13f, 0.24f, 1})->node();
    Box(scene, back, "Inlay", c, {0, 0}, kSize - engine::Vec2{22, 22}, {0.2f, 0.26f, 0.45f, 1});
    Text(scene, back, "Mark", c, {0, 8}, {kSize.x, 120}, "?", 96)->color = {0.98f, 0.7f, 0.18f, 1};
    Text(scene, back, "Caption", c, {0, -80}, {kSize.x, 30}, "TALENT", 20);
    e->backSide = back;
    e->btn = ui::MakeButton(*n);
    e->glowAlpha = TalentCardsValues::Get().glowAlpha;
    e->SetCardFlipped();
    return e;
}

engine::RectTransform* TalentCardElement::Rect() const {
    return node()->GetComponent<engine::RectTransform>();
}

// A card without an asset still gets a usable face: its id as the title, no stats, the common
// frame and a hidden icon. talentCard has to be set first, because SetStars reads the level from
// it.
void TalentCardElement::Setup(const TalentCard& card) {
    talentCard = card;
    const TalentCardAsset* asset = card.asset();
    if (title) title->text = asset ? asset->displayName : card.talentCardId;
    if (valuesText) valuesText->text = asset ? asset->GetStatsText(card.level) : "";
    SetBGSprite(asset ? asset->rarity : TalentCardRarity::Common);
    if (engine::Image* picture = icon.Get()) {
        const engine::Sprite made = asset ? art::Pictures::Find(asset->icon) : engine::Sprite{};
        picture->node()->SetActive(made.Valid());
        if (made.Valid()) picture->sprite = made;
    }
    SetStars();
}

void TalentCardElement::SetBGSprite(TalentCardRarity rarity) {
    const char* front = commonCard;
    switch (rarity) {
        case TalentCardRarity::Common:
            break;
        case TalentCardRarity::Rare:
            front = superCard;
            break;
        case TalentCardRarity::Epic:
            front = epicCard;
            break;
        default:
            engine::Log::Error("Unsupported skillType! " + TalentCardRarityName(rarity));
            break;
    }
    if (engine::Image* image = bg.Get()) image->sprite = art::CardFrame(front);
}

// Shows level + 1 stars, so level 0 has one and a level below 0 has none. Labels from an earlier
// Setup are reused: surplus ones are destroyed and missing ones are copied from the hidden
// template.
void TalentCardElement::SetStars() {
    const int count = talentCard.level + 1 > 0 ? talentCard.level + 1 : 0;
    engine::Scene* scene = node()->scene();
    while (static_cast<int>(stars.size()) > count) {
        if (engine::Label* star = stars.back().Get()) scene->Destroy(star->node());
        stars.pop_back();
    }
    engine::Label* t = starTemplate.Get();
    if (!t) return;
    auto* templateRect = t->node()->GetComponent<engine::RectTransform>();
    while (static_cast<int>(stars.size()) < count) {
        auto* star = ui::Text(*scene, node(), "Star", {0.5f, 0.5f}, {0, 0}, templateRect->sizeDelta, t->text,
                              t->fontSize);
        star->color = t->color;
        // In front of the face, behind the back side.
        star->node()->SetSiblingIndex(t->node()->SiblingIndex() + 1);
        stars.emplace_back(star);
    }
    // Places all the stars again, since the centre moves with the count. Three stars sit at -28, 0
    // and 28, two at -14 and 14, at the height of the template.
    for (int i = 0; i < count; ++i)
        if (engine::Label* star = stars[static_cast<size_t>(i)].Get())
            star->node()->GetComponent<engine::RectTransform>()->anchoredPosition = {
                (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * kStarSpacing,
                templateRect->anchoredPosition.y};
}

// Jumps to the face without animation. The flip is stopped before SetTurn, or its next step would
// overwrite the angle.
void TalentCardElement::SetCardShowing() {
    ShowDropShadow(true);
    isFlipped = false;
    talents::StopRoutine(flipRoutine_);
    SetTurn(0);
}

// Jumps to the back. The NEW tag is switched off here, and neither SetCardShowing nor FlipCard
// brings it back.
void TalentCardElement::SetCardFlipped() {
    HideDropShadow(true);
    isFlipped = true;
    talents::StopRoutine(flipRoutine_);
    SetTurn(180);
    if (newTag) newTag->SetActive(false);
}

// Turns the card from back to face. isFlipped changes at the start, so it already reads false
// while the card is still turning. The end callback calls onComplete outside the handle check, so
// a caller waiting for it is told even if the card was destroyed meanwhile.
void TalentCardElement::FlipCard(std::function<void()> onComplete) {
    isFlipped = false;
    talents::StopRoutine(flipRoutine_);
    engine::Handle<TalentCardElement> self(this);
    flipRoutine_ = framework::RoutineHelper::Lerp(
        kFlipSeconds, TalentCardsValues::Get().flipCardCurve,
        [self](float t) {
            if (TalentCardElement* e = self.Get()) e->SetTurn(180 * (1 - t));
        },
        [self, done = std::move(onComplete)] {
            if (TalentCardElement* e = self.Get()) e->SetTurn(0);
            if (done) done();
        },
        true);
}

// The sides change at 90 degrees, where the width is zero and the swap cannot be seen. In a flip,
// t = 0.25 gives 135 degrees with the back showing, and t = 0.75 gives 45 with the face, both
// about 0.71 wide.
void TalentCardElement::SetTurn(float degrees) {
    turn_ = degrees;
    // Past the halfway point the card shows its other side.
    if (backSide) backSide->SetActive(turn_ > 90);
    ApplyScale();
}

void TalentCardElement::SetCardScale(engine::Vec3 scale) {
    scale_ = scale;
    ApplyScale();
}

// The wanted scale and the turn are stored apart and combined here, so SetCardScale can be used
// during a flip without either undoing the other.
void TalentCardElement::ApplyScale() {
    const float width = std::fabs(engine::Cos(turn_ * std::numbers::pi_v<float> / 180));
    node()->SetLocalScale({scale_.x * width, scale_.y, scale_.z});
}

// The old fade is stopped first, even when the new one is forced, so that two routines never write
// the same alpha. A forced change is immediate; otherwise the fade begins at the image's present
// alpha.
void TalentCardElement::FadeTo(engine::Handle<engine::Image> image, engine::RoutineHandle& routine, float to,
                               float seconds, bool force) {
    talents::StopRoutine(routine);
    if (!image) return;
    if (force) {
        SetAlpha(image.Get(), to);
        return;
    }
    const float from = image->color.a;
    routine = framework::RoutineHelper::LerpFloat(
        from, to, seconds, [image](float a) { SetAlpha(image.Get(), a); },
        [image](float a) { SetAlpha(image.Get(), a); }, true);
}

// An unforced call goes back to alpha 0 first, because FadeTo starts from the current value, and
// then rises to glowAlpha. A forced call goes straight to 1, not to glowAlpha.
void TalentCardElement::ShowGlow(bool force) {
    if (!force && glow) SetAlpha(glow.Get(), 0);
    FadeTo(glow, glowRoutine_, force ? 1 : glowAlpha, 0.35f, force);
}

// An unforced call sets glowAlpha first, so the fade out has the same starting point even if
// ShowGlow was cut short.
void TalentCardElement::HideGlow(bool force) {
    if (!force && glow) SetAlpha(glow.Get(), glowAlpha);
    FadeTo(glow, glowRoutine_, 0, 0.15f, force);
}

// Unlike the glow, the shadow is not reset first, so reversing it halfway continues from the alpha
// it has reached.
void TalentCardElement::ShowDropShadow(bool force) {
    FadeTo(dropShadow, shadowRoutine_, kShadowAlpha, 0.35f, force);
}

void TalentCardElement::HideDropShadow(bool force) {
    FadeTo(dropShadow, shadowRoutine_, 0, 0.35f, force);
}

void TalentCardElement::StopAnimations() {
    talents::StopRoutine(flipRoutine_);
    talents::StopRoutine(glowRoutine_);
    talents::StopRoutine(shadowRoutine_);
}

void TalentCardElement::OnDestroy() {
    StopAnimations();
}

}  // namespace game
