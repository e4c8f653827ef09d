/*
 * Gives each of the three camera poses its text name; the table is static, so the returned span
 * stays valid.
 */
#include "game/camera/CameraPositionsExample.h"

namespace game {

std::span<const engine::EnumName<ExampleCameraPosition>> EnumNames(ExampleCameraPosition) {
    static constexpr engine::EnumName<ExampleCameraPosition> kNames[] = {
        {"Start", ExampleCameraPosition::Start},
        {"Playing", ExampleCameraPosition::Playing},
        {"GameOver", ExampleCameraPosition::GameOver}};
    return kNames;
}

}  // namespace game
