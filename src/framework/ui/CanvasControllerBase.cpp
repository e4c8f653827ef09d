/*
 * Shows and hides screen elements by node name, keeps one count of running element animations, and
 * fades a full-screen image. The current controller and the count are static, so elements report
 * their animations without holding a controller. Opening activates a node and leaves any animation
 * to the element's own enabling; closing by name goes through the element's Close, which takes
 * over the callback. Panels and popups replace the open one of their family, while overlays may be
 * open together.
 */
#include "framework/ui/CanvasControllerBase.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/routines/RoutineHelper.h"
#include "framework/ui/UIElements.h"

namespace framework {

// Clears the static pointer even if OnDestroy did not run. A second Forget does nothing, since the
// pointer no longer matches.
CanvasControllerCore::~CanvasControllerCore() {
    Forget();
}

void CanvasControllerCore::SetAnimationCount(int count) {
    // A negative count would also be "not 0" and keep the blocker up. With 0 stored,
    // AddAnimation(-1) arrives here as -1, is logged and becomes 0.
    if (count < 0) {
        engine::Log::Error("Negative animationCount!");
        count = 0;
    }
    animationCount_ = count;
    if (current_)
        if (engine::Node* blocker = current_->interactionBlocker.Get()) blocker->SetActive(count != 0);
}

void CanvasControllerCore::BecomeCurrent() {
    // Must come before SetAnimationCount, which reaches the blocker through current_. Resetting
    // the count also drops what an earlier controller's elements left in it.
    current_ = this;
    CloseAllPopups();
    SetAnimationCount(0);
    // The canvas draws in screen space through the interface camera: our canvases always do.
    if (engine::Image* fade = fadeToBlackImage.Get()) fade->node()->SetActive(false);
}

void CanvasControllerCore::Forget() {
    // The comparison lets a duplicate controller go away without unregistering the one in use.
    if (current_ == this) current_ = nullptr;
}

void CanvasControllerCore::ResetStatics() {
    current_ = nullptr;
    animationCount_ = 0;
}

engine::Node* CanvasControllerCore::Find(const std::vector<engine::Handle<engine::Node>>& family,
                                         std::string_view name) {
    // The first match in array order wins, so of two nodes whose names differ only by case the
    // second is never found. Handles whose node is gone are skipped.
    for (const auto& h : family)
        if (engine::Node* n = h.Get())
            if (engine::SameIgnoringCase(n->Name(), name)) return n;
    return nullptr;
}

void CanvasControllerCore::DeactivateAll(const std::vector<engine::Handle<engine::Node>>& family) {
    for (const auto& h : family)
        if (engine::Node* n = h.Get())
            if (n->ActiveSelf()) n->SetActive(false);
}

void CanvasControllerCore::CloseAllPanels() {
    DeactivateAll(panels);
}
void CanvasControllerCore::CloseAllPopups() {
    DeactivateAll(popups);
}
void CanvasControllerCore::CloseAllOverlays() {
    DeactivateAll(overlays);
}

void CanvasControllerCore::OpenPanelNamed(std::string_view name) {
    // Closing comes before the lookup, so an unknown name leaves no panel open. A panel that is
    // already open is switched off and on again.
    CloseAllPanels();
    engine::Node* n = Find(panels, name);
    if (!n) {
        engine::Log::Error("No panel with name: " + std::string(name));
        return;
    }
    n->SetActive(true);
}

void CanvasControllerCore::OpenPopupNamed(std::string_view name) {
    CloseAllPopups();
    engine::Node* n = Find(popups, name);
    if (!n) {
        engine::Log::Error("No Popup with name: " + std::string(name));
        return;
    }
    n->SetActive(true);
}

void CanvasControllerCore::OpenOverlayNamed(std::string_view name) {
    engine::Node* n = Find(overlays, name);
    if (!n) {
        engine::Log::Error("No Overlay with name: " + std::string(name));
        return;
    }
    // Nothing was closed beforehand, so an open overlay is reported and left as it is.
    if (n->ActiveSelf()) {
        engine::Log::Error("Overlay already opened! " + std::string(name));
        return;
    }
    n->SetActive(true);
}

namespace {

// One rule for the three families: an open element closes through its own Close; a closed one
// or a missing one completes at once.
void CloseNamed(engine::Node* n, CanvasControllerCore::Callback onCloseComplete) {
    if (n && n->ActiveSelf()) {
        if (auto* element = n->GetComponent<UI_ElementBase>()) {
            element->Close(std::move(onCloseComplete));
            return;
        }
        // A node without a UI_ElementBase has no closing of its own: it is switched off here and
        // falls through to the callback.
        n->SetActive(false);
    }
    if (onCloseComplete) onCloseComplete();
}

}  // namespace

void CanvasControllerCore::ClosePanelNamed(std::string_view name, Callback onCloseComplete) {
    CloseNamed(Find(panels, name), std::move(onCloseComplete));
}
void CanvasControllerCore::ClosePopupNamed(std::string_view name, Callback onCloseComplete) {
    CloseNamed(Find(popups, name), std::move(onCloseComplete));
}
void CanvasControllerCore::CloseOverlayNamed(std::string_view name, Callback onCloseComplete) {
    CloseNamed(Find(overlays, name), std::move(onCloseComplete));
}

void CanvasControllerCore::SetFadeAlpha(float alpha) {
    if (engine::Image* fade = fadeToBlackImage.Get()) fade->color.a = alpha;
}

void CanvasControllerCore::FadeOut(Callback onFadedOut) {
    engine::Image* fade = fadeToBlackImage.Get();
    if (!fade) {
        if (onFadedOut) onFadedOut();
        return;
    }
    // Set before the node is activated, so an alpha left by an earlier fade is not shown.
    SetFadeAlpha(0);
    fade->node()->SetActive(true);
    // The lerp outlives this call, so its steps go through a handle and do nothing once the image
    // is gone.
    engine::Handle<engine::Image> h = fade;
    RoutineHelper::Lerp(
        kFadeSeconds,
        [h](float t) {
            if (engine::Image* f = h.Get()) f->color.a = t;
        },
        [cb = std::move(onFadedOut)]() {
            if (cb) cb();
        },
        true);
}

void CanvasControllerCore::FadeIn(Callback onFadedIn) {
    engine::Image* fade = fadeToBlackImage.Get();
    if (!fade) {
        if (onFadedIn) onFadedIn();
        return;
    }
    SetFadeAlpha(1);
    fade->node()->SetActive(true);
    engine::Handle<engine::Image> h = fade;
    RoutineHelper::Lerp(
        kFadeSeconds,
        [h](float t) {
            if (engine::Image* f = h.Get()) f->color.a = 1 - t;
        },
        [h, cb = std::move(onFadedIn)]() {
            // The image is switched off before the callback runs. FadeOut leaves it active
            // instead, so the screen stays covered until FadeIn or HideFade.
            if (engine::Image* f = h.Get()) f->node()->SetActive(false);
            if (cb) cb();
        },
        true);
}

void CanvasControllerCore::FadeInOut(Callback onFadedOut, Callback onComplete) {
    FadeOut([a = std::move(onFadedOut), b = std::move(onComplete)]() mutable {
        if (a) a();
        // Looked up again because the first callback or the fade's duration may have changed the
        // controller. With no current controller, neither the fade-in nor onComplete runs.
        if (CanvasControllerCore* c = Current()) c->FadeIn(std::move(b));
    });
}

void CanvasControllerCore::ShowFullFade() {
    if (engine::Image* fade = fadeToBlackImage.Get()) {
        SetFadeAlpha(1);
        fade->node()->SetActive(true);
    }
}

void CanvasControllerCore::HideFade() {
    if (engine::Image* fade = fadeToBlackImage.Get()) fade->node()->SetActive(false);
}

}  // namespace framework
