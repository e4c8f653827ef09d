#pragma once
// The painted parts of cards, under the sprite names content gives them: the borders by card
// type ("Cards/BorderUnit", "Cards/BorderBuilding", "Cards/BorderSpell", light so that the
// card's colour tints them), the faces behind a card's texts by type ("Cards/BackUnit", ...) and
// the talent cards' fronts by rarity ("TalentCards/CommonCard", "RareCard", "EpicCard"). Painted
// on the CPU on first use, so headless runs that never draw a card never pay for them.
#include <string_view>

#include "engine/render/Texture.h"

namespace game::art {

// Invalid for a name that is not a card frame.
engine::Sprite CardFrame(std::string_view name);

}  // namespace game::art
