/*
 * Reads the camera's authored numbers into the struct and then checks the ones that have limits.
 * The members are handed straight to the reader, and nothing restores them when a check fails. The
 * first broken rule is reported and ends the method.
 */
#include "game/camera/CameraValues.h"

namespace game {

void CameraValues::Read(engine::AssetReader& r) {
    r.Field("placeCardsCamSize", placeCardsCamSize);
    r.Field("battleCamSize", battleCamSize);
    r.Field("mainMenuSize", mainMenuSize);
    r.Field("mainMenuPosition", mainMenuPosition);
    r.Field("mainMenuRotation", mainMenuRotation);
    r.Optional("startPosition", startPosition);
    r.Optional("startRotation", startRotation);
    r.Optional("moveDuration", moveDuration);
    r.Optional("followRate", followRate);
    r.Optional("framingSamples", framingSamples);
    r.Optional("framingMargin", framingMargin);
    r.Optional("framingMinHeight", framingMinHeight);
    r.Optional("framingMaxHeight", framingMaxHeight);
    r.Field("zoomAnimation", zoomAnimation);
    if (!r.Ok()) return;
    const struct {
        const char* name;
        float value;
    } sizes[] = {{"placeCardsCamSize", placeCardsCamSize},
                 {"battleCamSize", battleCamSize},
                 {"mainMenuSize", mainMenuSize}};
    for (const auto& size : sizes) {
        if (size.value <= 0) {
            r.Fail(size.name, "must be above 0");
            return;
        }
    }
    // The smoothed frame is an average over these samples, so there has to be one.
    if (framingSamples < 1) {
        r.Fail("framingSamples", "must be at least 1");
        return;
    }
    // Equal heights pass; 3.5 against 3.22 fails.
    if (framingMinHeight > framingMaxHeight) {
        r.Fail("framingMinHeight", "above framingMaxHeight");
        return;
    }
}

}  // namespace game
