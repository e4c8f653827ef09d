/*
 * Plays the opening and closing animations of screen elements and keeps the shared animation count
 * in step. Enabling starts an opening and Close starts a closing; the animator's state-end event
 * then leads to completion, which for a closing switches the node off and runs the callbacks. With
 * no state to play, completion is immediate. The pending names hold the state being waited for,
 * and the counted flags remember whether the count was raised, so it is lowered once.
 */
#include "framework/ui/UIElements.h"

#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"
#include "framework/ui/CanvasControllerBase.h"

namespace framework {

namespace {

void Count(int delta) {
    CanvasControllerCore::AddAnimation(delta);
}

}  // namespace

void UI_ElementBase::FindAnimator() {
    if (!anim) anim = node()->GetComponent<engine::Animator>();
    Listen();
}

void UI_ElementBase::Listen() {
    engine::Animator* a = anim.Get();
    // This runs on each enabling, and the comparison keeps one listener per animator; a second
    // would report each state end twice.
    if (a == listening_) return;
    if (listening_) listening_->onStateEnd.RemoveAll(this);
    listening_ = a;
    if (a) a->onStateEnd.Add([this](const std::string& state) { OnStateEnd(state); }, this);
}

void UI_ElementBase::OnDestroy() {
    // The handle is asked first, so RemoveAll is called only on an animator that still exists.
    if (engine::Animator* a = anim.Get(); a && a == listening_) a->onStateEnd.RemoveAll(this);
    listening_ = nullptr;
}

void UI_ElementBase::Awake() {
    FindAnimator();
}

bool UI_ElementBase::OnBack() {
    if (!closesOnBack) return false;
    Close();
    return true;
}

bool UI_ElementBase::PlayOpening(const std::string& state) {
    engine::Animator* a = anim.Get();
    if (!a || !a->FindState(state)) return false;
    // Recorded before Play, so a state end raised during the call would still match.
    pendingOpen_ = state;
    a->Play(state);
    return true;
}

bool UI_ElementBase::PlayClosing(const std::string& state) {
    engine::Animator* a = anim.Get();
    if (!a || !a->FindState(state)) return false;
    pendingClose_ = state;
    a->Play(state);
    return true;
}

void UI_ElementBase::OnStateEnd(const std::string& state) {
    // A closing started while the opening plays replaces it: only the closing completes.
    if (!pendingClose_.empty()) {
        if (state != pendingClose_) return;
        // Cleared before completion, whose callbacks may open or close this element again.
        pendingClose_.clear();
        CloseAnimationComplete();
        return;
    }
    if (!pendingOpen_.empty() && state == pendingOpen_) {
        pendingOpen_.clear();
        OpenAnimationComplete();
    }
}

void UI_ElementBase::OnEnable() {
    FindAnimator();
    pendingClose_.clear();
    countedClose_ = false;
    // An open name equal to the default means no opening animation: nothing is counted and the
    // opening completes at once.
    if (anim && aOpen() != defaultAnimOpenName && PlayOpening(aOpen())) {
        countedOpen_ = true;
        Count(1);
        return;
    }
    countedOpen_ = false;
    OpenAnimationComplete();
}

void UI_ElementBase::OpenAnimationComplete() {
    // Makes a repeated call harmless: only an opening that raised the count lowers it.
    if (!countedOpen_) return;
    countedOpen_ = false;
    Count(-1);
}

bool UI_ElementBase::ClosingIsAnimated() const {
    return anim && aClose() != kSkipAnimation && !animCloseName.empty();
}

void UI_ElementBase::Close(std::function<void()> onComplete) {
    onAnimationComplete = std::move(onComplete);
    // An opening still playing is cut short; its count goes with it.
    CutOpening();
    if (ClosingIsAnimated() && PlayClosing(aClose())) {
        countedClose_ = true;
        Count(1);
        return;
    }
    countedClose_ = false;
    CloseAnimationComplete();
}

void UI_ElementBase::CloseAnimationComplete() {
    FinishClose(true);
}

// The order matters to callbacks: they run with the count already lowered and the node already
// inactive. onAnimationComplete goes first, then onCloseAction, then at most one queue entry.
void UI_ElementBase::FinishClose(bool useQueue) {
    if (countedClose_) {
        countedClose_ = false;
        Count(-1);
    }
    node()->SetActive(false);
    if (onAnimationComplete) {
        // Moved out and cleared before the call, so a callback that sets a new one does not have
        // it wiped afterwards.
        auto cb = std::move(onAnimationComplete);
        onAnimationComplete = nullptr;
        cb();
    }
    if (onCloseAction) {
        auto cb = std::move(onCloseAction);
        onCloseAction = nullptr;
        cb();
    }
    if (useQueue && !onCloseQueueAction.empty()) {
        auto cb = std::move(onCloseQueueAction.front());
        // Removed before it runs, so the entry may change the queue. One entry goes per close:
        // three queued actions need three closes.
        onCloseQueueAction.erase(onCloseQueueAction.begin());
        if (cb) cb();
    }
}

void UI_ElementBase::CutOpening() {
    // A pending name means the opening has not ended. Clearing it makes a late state end of that
    // opening go unnoticed.
    if (pendingOpen_.empty()) return;
    pendingOpen_.clear();
    OpenAnimationComplete();
}

void UI_Panel::CloseOtherElements() {
    if (CanvasControllerCore* c = CanvasControllerCore::Current()) c->CloseAllPanels();
}

void UI_Popup::CloseOtherElements() {
    if (CanvasControllerCore* c = CanvasControllerCore::Current()) c->CloseAllPopups();
}

void UI_Overlay::CloseOtherElements() {
    if (CanvasControllerCore* c = CanvasControllerCore::Current()) c->CloseAllOverlays();
}

void UI_Overlay::OnEnable() {
    FindAnimator();
    countedClose_ = false;
    countedOpen_ = false;
    // Unlike the base form, an overlay does not compare the name with the default, so it plays any
    // state the animator has.
    if (anim && PlayOpening(aOpen())) {
        // Without the blocker the animation still plays but is not counted, so it does not bring
        // up the touch blocker.
        countedOpen_ = useInteractionBlocker;
        if (countedOpen_) Count(1);
        return;
    }
    OpenAnimationComplete();
}

void UI_Overlay::OpenAnimationComplete() {
    UI_ElementBase::OpenAnimationComplete();
}

void UI_Overlay::Close(std::function<void()> onComplete) {
    onAnimationComplete = std::move(onComplete);
    CutOpening();
    if (anim && aClose() != kSkipAnimation && !aClose().empty() && PlayClosing(aClose())) {
        countedClose_ = useInteractionBlocker;
        if (countedClose_) Count(1);
        return;
    }
    countedClose_ = false;
    CloseAnimationComplete();
}

// Overlays do not use the close queue.
void UI_Overlay::CloseAnimationComplete() {
    FinishClose(false);
}

}  // namespace framework
