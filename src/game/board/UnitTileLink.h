#pragma once
// What the buff and spell effects ask of a unit tile (a tile whose tileType is Unit): more units,
// raised multipliers, and how many of its effects ask for an extra buff. The unit tile family
// installs it; unset, a unit tile is neither raised nor given units.
#include <functional>

namespace game {

class BoardTile;

struct UnitTileLink {
    std::function<void(BoardTile&)> addUnit;
    std::function<void(BoardTile&, float)> increaseAttackSpeed;
    std::function<void(BoardTile&, float)> increaseDamage;
    std::function<void(BoardTile&, float)> increaseMaxHealth;
    // Runs the tile's double-buff effects (each draws its own chance) and answers how many said yes.
    std::function<int(BoardTile&)> extraBuffs;

    static UnitTileLink current;
};

inline UnitTileLink UnitTileLink::current{};

}  // namespace game
