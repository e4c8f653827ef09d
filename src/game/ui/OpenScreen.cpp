/*
 * Tries a typed name against the controller's panels, then its popups, then its overlays, and last
 * the leave question. The first match wins, so a name shared by two families opens the one tried
 * earlier.
 */
#include "game/ui/OpenScreen.h"

#include <cctype>
#include <string>

#include "engine/core/Log.h"
#include "game/ui/CanvasController.h"
#include "game/ui/LeaveGamePopup.h"

namespace game {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

template <typename E>
bool OpenIn(std::string_view name, int count) {
    // The index is cast straight to the enum, so its members must run from 0 to count - 1 without
    // gaps.
    for (int i = 0; i < count; ++i) {
        const auto member = static_cast<E>(i);
        if (!SameName(CanvasController::Name(member), name)) continue;
        CanvasController::Open(member);
        return true;
    }
    return false;
}

}  // namespace

bool OpenScreenNamed(std::string_view name) {
    if (OpenIn<CanvasPanels>(name, CanvasController::kPanelCount) ||
        OpenIn<CanvasPopups>(name, CanvasController::kPopupCount) ||
        OpenIn<CanvasOverlays>(name, CanvasController::kOverlayCount))
        return true;
    // With no leave layer to be found, even its own name falls through to the error below.
    if (LeaveGamePopup* leave = LeaveGamePopup::Find(); leave && SameName(name, LeaveGamePopup::kName)) {
        leave->Show();
        return true;
    }
    engine::Log::Error("No screen with name: " + std::string(name));
    return false;
}

}  // namespace game
