#pragma once
// Small low-poly scenes for the cards that build nothing, spells and talent cards, built like
// the board's models (flat faces, one colour each) so that their pictures sit beside the unit and
// building pictures.
#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"

namespace game::art {

// The picture model of the spell card or talent card `name` ("Upgrade", "Common_KingHP", ...);
// a rune stone for a name without a drawing of its own. A spell's scene stands on a board cell.
std::shared_ptr<engine::Mesh> BuildSymbolMesh(std::string_view name, bool onCell);

}  // namespace game::art
