#pragma once
// The king on its pedestal, facing +z, with five baked poses for the Unit shader
// ("_Clip1Weight".."_Clip5Weight"), each a whole stance that its weight fades in over the rest:
//   1 Raise    the sceptre lifted high (the spin's command, an attack's wind-up)
//   2 Breathe  the chest up and out
//   3 Rage     crouched and leaning in, the sceptre brandished out wide, the cape flaring
//   4 Fallen   toppled over its right side off the pedestal
//   5 Swing    the sceptre struck forward and down, the body behind it
// What the king wears and holds comes from its figure (the king's content); the pedestal's band
// and the cape are in the side's colour.
#include <memory>
#include <optional>
#include <string_view>

#include "engine/render/Mesh.h"
#include "game/content/KingFigure.h"
#include "game/models/Palette.h"

namespace game::models {

enum class KingPose { Raise, Breathe, Rage, Fallen, Swing };
constexpr int kKingPoseCount = 5;
// "Raise", "Breathe", ... as content names them; none for other names.
const char* KingPoseName(KingPose pose);
std::optional<KingPose> KingPoseNamed(std::string_view name);

std::shared_ptr<engine::Mesh> BuildKingMesh(Side side, const KingFigure& figure = {});

}  // namespace game::models
