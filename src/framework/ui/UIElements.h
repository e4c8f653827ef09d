#pragma once
// The screens of the game's one canvas, in three families: panels (full screens, one at a time),
// popups (dialogs over a panel, one at a time) and overlays (strips such as the bottom bar, any
// number). An element is open exactly while its node is active: activating it plays its opening,
// Close plays its closing (if any) and then deactivates it. Every animation an element plays is
// counted on the canvas controller, whose blocker swallows touches while the count is not 0.
//
// Elements play their animator's states by name; a state's end (Animator::onStateEnd) completes
// the opening or closing in progress. Subclasses that override OnEnable or Awake call the base.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Animator;
}

namespace framework {

class UI_ElementBase : public engine::Component {
public:
    static constexpr const char* kSkipAnimation = "SKIPANIMATION";

    std::string animOpenName;
    std::string defaultAnimOpenName = "PopupSlideOpen";
    std::string animCloseName;
    std::string defaultAnimCloseName = "PopupSlideClosed";
    // One-shot: called after the element has closed, then cleared.
    std::function<void()> onCloseAction;
    // The first is called and removed after each close.
    std::vector<std::function<void()>> onCloseQueueAction;
    engine::Handle<engine::Animator> anim;
    // The completion callback of the close in progress.
    std::function<void()> onAnimationComplete;
    // A dialog the player may close at any time (it has a Close button) closes on back.
    bool closesOnBack = false;

    const std::string& aOpen() const { return animOpenName.empty() ? defaultAnimOpenName : animOpenName; }
    const std::string& aClose() const { return animCloseName.empty() ? defaultAnimCloseName : animCloseName; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Close() { Close(nullptr); }
    virtual void Close(std::function<void()> onComplete);
    virtual void OpenAnimationComplete();
    virtual void CloseAnimationComplete();
    virtual void CloseOtherElements() = 0;
    // The back action (a phone's back button, Escape) reached this open element: true when it
    // took it (closed itself, went back a screen); false leaves it to the game, which then asks
    // before leaving. By default it closes an element that closesOnBack.
    virtual bool OnBack();

protected:
    // Looks the animator up on the element's node while it is unset.
    void FindAnimator();
    // Plays a state and completes the opening or closing when it ends. False (nothing played)
    // when the animator lacks the state, so a count never waits for an animation that never ends.
    bool PlayOpening(const std::string& state);
    bool PlayClosing(const std::string& state);
    bool ClosingIsAnimated() const;
    // An opening still playing when the element closes completes at once.
    void CutOpening();
    // Deactivates the node and runs the close callbacks (the queue only for panels and popups).
    void FinishClose(bool useQueue);

    // Whether the opening or closing in progress was counted on the controller.
    bool countedOpen_ = false;
    bool countedClose_ = false;

private:
    void OnStateEnd(const std::string& state);
    void Listen();

    std::string pendingOpen_;
    std::string pendingClose_;
    engine::Animator* listening_ = nullptr;
};

class UI_Panel : public UI_ElementBase {
public:
    void CloseOtherElements() override;
};

class UI_Popup : public UI_ElementBase {
public:
    void CloseOtherElements() override;
};

class UI_Overlay : public UI_ElementBase {
public:
    bool useInteractionBlocker = true;

    void OnEnable() override;
    void Close(std::function<void()> onComplete) override;
    void OpenAnimationComplete() override;
    void CloseAnimationComplete() override;
    void CloseOtherElements() override;
};

}  // namespace framework
