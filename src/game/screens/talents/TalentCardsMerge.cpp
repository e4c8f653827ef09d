/*
 * Plays the merging of two cards as a pose worked out from an animator's progress. MergeCards
 * stores the callback and starts the merge state; its end event reaches OnStateEnd, which runs the
 * callback through MergeComplete. Meanwhile Update reads the animator and moves and scales three
 * pivots, and the cards attached to them follow.
 */
#include "game/screens/talents/TalentCardsMerge.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiKit.h"

namespace game {

TalentCardsMerge* TalentCardsMerge::Build(engine::Scene& scene, engine::Node* parent, float mergeSeconds) {
    engine::Node* n = ui::Fill(scene, parent, "TalentCardsMerge")->node();
    auto* merge = n->AddComponent<TalentCardsMerge>();
    auto* animator = n->AddComponent<engine::Animator>();
    animator->states = {{kMerge, mergeSeconds, "Merged"}, {"Merged", 0, ""}, {kReset, 0, ""}};
    animator->Play(kReset);
    merge->anim = animator;
    const engine::Vec2 c{0.5f, 0.5f};
    merge->cardAPivot = ui::Place(scene, n, "CardAPivot", c, {-merge->pivotOffset_.x, 0}, {0, 0});
    merge->cardBPivot = ui::Place(scene, n, "CardBPivot", c, {merge->pivotOffset_.x, 0}, {0, 0});
    merge->cardResultPivot = ui::Place(scene, n, "CardResultPivot", c, {0, 0}, {0, 0});
    animator->onStateEnd.Add([merge](const std::string& state) { merge->OnStateEnd(state); }, merge);
    n->SetActive(false);
    return merge;
}

void TalentCardsMerge::MergeCards(std::function<void()> onMergeComplete_) {
    onMergeComplete = std::move(onMergeComplete_);
    // With no animator, or when the state cannot be played, the callback runs at once, so the
    // caller's sequence still goes on.
    if (!anim || !anim->Play(kMerge)) MergeComplete();
}

void TalentCardsMerge::MergeComplete() {
    if (onMergeComplete) onMergeComplete();
}

void TalentCardsMerge::ResetAnim() {
    if (anim) anim->Play(kReset);
    // Applied now and not on the next Update, because TalentCardsUI::Merge may read the pivots'
    // places right after the reset.
    ApplyPose();
}

void TalentCardsMerge::OnStateEnd(const std::string& state) {
    if (state == kMerge) MergeComplete();
}

void TalentCardsMerge::Update() {
    ApplyPose();
}

// The two cards close in on the middle and shrink away while the merged card grows there.
void TalentCardsMerge::ApplyPose() {
    float t = 0;
    if (anim) {
        const std::string& state = anim->CurrentState();
        if (state == kMerge)
            t = anim->NormalizedTime();
        else if (state != kReset)
            t = 1;
    }
    // The closing takes the first 60% and the growth the last half, so they overlap. At t = 0.3
    // closeIn is 0.5, side 0.75 and card A stands at -127.5; at t = 0.6 side is 0 and grow 0.2.
    const float closeIn = std::clamp(t / 0.6f, 0.0f, 1.0f);
    const float grow = std::clamp((t - 0.5f) / 0.5f, 0.0f, 1.0f);
    const float side = 1 - closeIn * closeIn;
    if (cardAPivot) {
        cardAPivot->anchoredPosition = {-pivotOffset_.x * side, 0};
        cardAPivot->node()->SetLocalScale(engine::Vec3::One() * (1 - grow));
    }
    if (cardBPivot) {
        cardBPivot->anchoredPosition = {pivotOffset_.x * side, 0};
        cardBPivot->node()->SetLocalScale(engine::Vec3::One() * (1 - grow));
    }
    if (cardResultPivot) cardResultPivot->node()->SetLocalScale(engine::Vec3::One() * grow);
}

void TalentCardsMerge::OnDestroy() {
    if (anim) anim->onStateEnd.RemoveAll(this);
}

}  // namespace game
