#pragma once
// Small low-poly scenes for the spell cards, built like the board's models (flat faces, one
// colour each) so that a spell's picture sits beside the unit and building pictures.
#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"

namespace game::art {

// The picture model of the spell card `cardName` ("Upgrade", "Recycle", ...); a glowing rune
// stone for a spell without a drawing of its own.
std::shared_ptr<engine::Mesh> BuildSpellMesh(std::string_view cardName);

}  // namespace game::art
