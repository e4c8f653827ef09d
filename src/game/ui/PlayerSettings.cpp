/*
 * Carries the stored settings into the palette and the canvas; the size starts from a constant
 * each time, so repeated calls do not compound.
 */
#include "game/ui/PlayerSettings.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/models/Palette.h"
#include "game/save/PlayerData.h"
#include "game/ui/CanvasController.h"

namespace game {
namespace {

constexpr engine::Vec2 kReference{720, 1280};

}  // namespace

float PlayerSettings::UiScale() {
    const int i = PlayerData::Settings::UiScale.value();
    // A stored index outside 0 to 2 falls back to 1, the normal size.
    return kUiScales[i >= 0 && i < 3 ? i : 1];
}

void PlayerSettings::Apply(engine::Scene& scene) {
    models::Palette::safeSides = PlayerData::Settings::SafeSideColors.value();
    // At 1.1 the reference shrinks to about 655 x 1164, so each unit covers more of the screen.
    const float scale = UiScale();
    // The screens' canvas only: the bars over the board keep their size.
    if (CanvasController* controller = scene.FindComponent<CanvasController>(true))
        if (engine::Canvas* canvas = controller->canvas.Get())
            canvas->referenceResolution = {kReference.x / scale, kReference.y / scale};
}

}  // namespace game
