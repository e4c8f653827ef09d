#pragma once
// What the opponent's king tile asks of its fighting unit (KingUnitController): the unit is made
// from the king tile's template when the tile joins the opponent, and fights in its place.
namespace game {

class KingTile;

class IKingUnit {
public:
    virtual ~IKingUnit() = default;
    // The tile that made the unit, once, right after it was made.
    virtual void Init(KingTile& kingTile) = 0;
    // The king's boat has landed; the unit leaps ashore.
    virtual void MakeLandfall(int unitIdx) = 0;
    // Once true, the unit stands on the player's king: the sight cone stops triggering tiles.
    virtual bool HasJumpedToKing() const = 0;
};

}  // namespace game
