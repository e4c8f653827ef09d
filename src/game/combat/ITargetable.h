#pragma once
// Everything that can be attacked in a battle: units, the opponent king's fighting unit and the
// player's king tile.
#include <vector>

namespace engine {
class Node;
}

namespace game {

class ITargetable {
public:
    virtual ~ITargetable() = default;

    // May be chosen now.
    virtual bool IsTargetable() const = 0;
    // Stands on the island, not on a boat.
    virtual bool IsOnLand() const = 0;
    // Is a king tile.
    virtual bool IsKing() const = 0;
    // Its scene node; its position is where it stands.
    virtual engine::Node* transform() const = 0;
    virtual bool IsPlayerOwned() const = 0;
    // Takes one blow.
    virtual void Hit(float damage, bool didCrit) = 0;
    // Belongs to a group that area attacks hit together.
    virtual bool IsTargetableGroup() const = 0;
    // Radius attackers stop short of.
    virtual float TargetableSize() const = 0;
    // The group it belongs to, itself included, into `out` (cleared first; a caller's reused list).
    virtual void TargetableGroup(std::vector<ITargetable*>& out) = 0;
};

}  // namespace game
