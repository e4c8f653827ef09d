#pragma once
// The run modifiers the board reads from the player's talents. The run-modifier service provides
// them through `source`; without one the values are neutral, as with no talent owned.
#include <functional>

namespace game {

struct BoardTalents {
    float spinSpeedMultiplier = 1;        // added to the king's spin multiplier as (value - 1)
    float tileTriggerProgressChance = 0;  // chance that a look fills a tile's progress at once
    float tileTriggerTwiceChance = 0;     // chance that a firing counts twice
    int extraUnitsOnAddCard = 0;          // extra units of every unit tile, whatever its level

    static inline std::function<BoardTalents()> source;
    static BoardTalents Current() { return source ? source() : BoardTalents{}; }
};

}  // namespace game
