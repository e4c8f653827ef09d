/*
 * Switches a bottom bar button between its three looks and blends from one to the next. The public
 * setters go through Enter, which records the old and new states and starts the animator. Update
 * then feeds the animator's time to ShowLook, which paints the mix, until the state's end event or
 * a time of 1 settles it. A forced change, or a button without an animator, goes straight to the
 * final look.
 */
#include "game/screens/menu/BottomBarButton.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

namespace game {
namespace {

struct Look {
    engine::Color back;
    engine::Color icon;
    float iconScale;
    float captionAlpha;
};

Look LookOf(BottomBarButton::ButtonState s) {
    switch (s) {
        case BottomBarButton::ButtonState::Selected:
            return {{0.98f, 0.7f, 0.18f, 1}, {1, 1, 1, 1}, 1.2f, 1};
        case BottomBarButton::ButtonState::Unselected:
            return {{0.2f, 0.26f, 0.4f, 1}, {0.85f, 0.9f, 1, 1}, 1, 0.75f};
        case BottomBarButton::ButtonState::Locked:
            break;
    }
    // Locked leaves the switch by its break and gets this look.
    return {{0.16f, 0.18f, 0.22f, 1}, {0.45f, 0.45f, 0.48f, 1}, 0.9f, 0.5f};
}

engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// Looks the animator up once and remembers even a null result, so it has to be on the node before
// the first call. The end handler is added here too, once.
engine::Animator* BottomBarButton::animator() {
    if (!animatorLooked_) {
        animator_ = node()->GetComponent<engine::Animator>();
        animatorLooked_ = true;
        // An ended state's time starts over, so its end is taken from the event, not the clock.
        if (animator_)
            animator_->onStateEnd.Add(
                [this](const std::string&) {
                    // With both states equal, Update takes t as 1 from now on and ignores the
                    // animator's restarted time.
                    from_ = btnState;
                    ShowLook(1);
                },
                this);
    }
    return animator_.Get();
}

engine::Button* BottomBarButton::button() {
    return node()->GetComponent<engine::Button>();
}

bool BottomBarButton::NotificationShown() const {
    return notification && notification->ActiveInHierarchy();
}

void BottomBarButton::SetSelected(bool force) {
    if (notification) notification->SetActive(false);
    Enter(ButtonState::Selected, "Selected", force);
}

void BottomBarButton::SetUnselected(bool force) {
    Enter(ButtonState::Unselected, "Normal", force);
}

void BottomBarButton::SetLocked(bool force) {
    Enter(ButtonState::Locked, "Disabled", force);
}

// Our animator keeps no pending triggers, so there are none to reset: a trigger moves at once.
void BottomBarButton::Enter(ButtonState state, const char* animState, bool force) {
    // Must run before btnState is overwritten, as the blend starts from the old state. A forced
    // change starts from the new one, which leaves nothing to blend.
    from_ = force ? state : btnState;
    btnState = state;
    if (lockIcon) lockIcon->SetActive(state == ButtonState::Locked);
    engine::Animator* a = animator();
    if (!a) {
        ShowLook(1);
        return;
    }
    if (force) {
        a->Play(animState);
        from_ = state;
        ShowLook(1);
    } else {
        a->SetTrigger(animState);
        ShowLook(0);
    }
}

void BottomBarButton::OnDestroy() {
    // The handler captures `this`, so it must not outlive the button.
    if (animator_) animator_->onStateEnd.RemoveAll(this);
}

void BottomBarButton::Update() {
    engine::Animator* a = animator();
    if (!a) return;
    const float t = from_ == btnState ? 1.0f : a->NormalizedTime();
    // Repaints only when the time has moved, so a settled button costs no painting.
    if (t != lastT_) ShowLook(t);
}

// Halfway from Unselected to Selected, t = 0.5 gives an icon scale of 1.1 and a caption alpha of
// 0.875.
void BottomBarButton::ShowLook(float t) {
    lastT_ = t;
    const Look a = LookOf(from_), b = LookOf(btnState);
    const float k = std::clamp(t, 0.0f, 1.0f);
    if (background) background->color = Mix(a.back, b.back, k);
    if (icon) {
        icon->color = Mix(a.icon, b.icon, k);
        const float s = a.iconScale + (b.iconScale - a.iconScale) * k;
        icon->node()->SetLocalScale({s, s, 1});
    }
    if (caption) caption->color.a = a.captionAlpha + (b.captionAlpha - a.captionAlpha) * k;
    if (k >= 1) from_ = btnState;
}

engine::Color BottomBarButton::BackgroundColor() const {
    return background ? background->color : engine::Color{};
}

}  // namespace game
