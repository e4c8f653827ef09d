#pragma once
// The game's debug menu: two switches (the menu turns transparent while collapsed; the whole
// interface does too) and one number row per currency that sets the amount directly. It sits on
// a canvas of its own above the game's, so hiding the game's interface leaves it usable. Present
// in development builds and, in release builds, with --debug-menu.
#include "engine/scene/Handle.h"
#include "framework/ui/DebugMenuBase.h"

namespace engine {
class CanvasGroup;
class Scene;
}  // namespace engine

namespace game {

class DebugMenu : public framework::DebugMenuBase {
public:
    engine::Handle<framework::DebugButton> toggleHideMenu;
    engine::Handle<framework::DebugButton> toggleHideAllUI;
    bool allUIHidden = false;
    engine::Handle<engine::CanvasGroup> allUIGroup;  // may be absent

    // The menu on its own canvas; allUIGroup is the group on the game's canvas "Canvas" (added
    // when missing). Builds nothing and answers null unless wanted (development build or flag).
    static DebugMenu* Build(engine::Scene& scene, bool flag);
    static bool Wanted(bool flag);

    void Awake() override;
    void CreateAllInputs() override;
    void ClickedToggleActive() override;

    // What the player sees.
    bool Expanded() const { return isActive; }

private:
    void Retitle();
};

}  // namespace game
