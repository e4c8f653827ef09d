#include "game/ui/BackAction.h"

#include <vector>

#include "engine/scene/Node.h"
#include "framework/ui/CanvasControllerBase.h"
#include "framework/ui/UIElements.h"
#include "game/ui/LeaveGamePopup.h"

namespace game {
namespace {

using Family = std::vector<engine::Handle<engine::Node>>;

// Asks the family's open elements in turn; true once one took the back action.
bool OpenElementTakes(const Family& family) {
    for (const auto& h : family)
        if (engine::Node* n = h.Get(); n && n->ActiveSelf())
            if (auto* element = n->GetComponent<framework::UI_ElementBase>(); element && element->OnBack())
                return true;
    return false;
}

bool AnyOpen(const Family& family) {
    for (const auto& h : family)
        if (engine::Node* n = h.Get(); n && n->ActiveSelf()) return true;
    return false;
}

}  // namespace

bool GoBack() {
    framework::CanvasControllerCore* c = framework::CanvasControllerCore::Current();
    if (!c) return false;
    // A screen still sliding in or out takes no touch either.
    if (framework::CanvasControllerCore::AnimationCount() != 0) return true;
    LeaveGamePopup* leave = LeaveGamePopup::Find();
    if (leave && leave->IsShown()) {
        leave->Hide();
        return true;
    }
    // The popup is on top when one is open; under it, the overlays switch the panels.
    if (AnyOpen(c->popups) ? OpenElementTakes(c->popups)
                           : OpenElementTakes(c->overlays) || OpenElementTakes(c->panels))
        return true;
    if (!leave) return false;
    leave->Show();
    return true;
}

}  // namespace game
