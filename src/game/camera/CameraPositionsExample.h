#pragma once
// The pose mover at its simplest: three poses of a battle's life.
#include <span>

#include "engine/resources/AssetReader.h"
#include "game/camera/CameraPositionsBase.h"

namespace game {

enum class ExampleCameraPosition { Start, Playing, GameOver };
std::span<const engine::EnumName<ExampleCameraPosition>> EnumNames(ExampleCameraPosition);

class CameraPositionsExample : public CameraPositionsBase<ExampleCameraPosition, CameraPositionsExample> {};

}  // namespace game
