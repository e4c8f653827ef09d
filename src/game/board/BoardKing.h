#pragma once
// What the board's cells, tiles and the rotator ask of the player's king. KingTile implements it
// next to BoardTile; the board finds it by casting a cell's tile, so the board does not depend on
// the king's own header.
namespace game {

class BoardKing {
public:
    virtual ~BoardKing() = default;

    // Trigger points each look gives a tile.
    virtual float BaseTriggerPoints() const = 0;
    // A player tile was looked at: the king brakes unless enraged.
    virtual void TriggeredTile() = 0;
    // A rage or rampage spin has ended.
    virtual void ChillOut() = 0;

    // The king tile's level: tile cards on it minus one.
    virtual int KingTileLevel() const = 0;
    // Spin values, degrees per second and per second squared; scaled by the king's tile level.
    virtual float BaseRotationSpeed() const = 0;
    virtual float RotationSpeedPrLevel() const = 0;
    virtual float BaseAccelerationSpeed() const = 0;
    virtual float AccelerationSpeedPrlevel() const = 0;
    // Spin multiplier gathered from buff tiles; 1 is neutral.
    virtual float RotationSpeedMultiplier() const = 0;

    // The rage spin's blow against the opponent king unit: kingDamage x attackDamageMultiplier of
    // the king's first KingAttack; 0 for a king without one.
    virtual float RageKingDamage() const = 0;
    // The opponent's king unit has leapt onto this king: the cone then neither starts nor stops looks.
    virtual bool IsOpponentKingUnitOnTop() const = 0;
};

}  // namespace game
