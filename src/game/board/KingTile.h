#pragma once
// The king tile: the heart of a battle and the player's life. On the player's side it stands on
// its cell and carries the spinning rotator with the sight cone. It has lives and health; a life
// lost while ordinary opponent units are about enrages it into a rage spin. Opponent units on its
// plateau besiege it: it stops spinning and fights with its king effects. It gathers the spin
// multiplier of buff tiles and levels up like other tiles. On the opponent's side it arrives on the
// last boat, does not spin and carries the opponent king's fighting unit instead.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "game/board/BoardKing.h"
#include "game/board/BoardTile.h"
#include "game/board/KingEffects.h"
#include "game/combat/ITargetable.h"

namespace game {

class IKingUnit;
class KingRotator;

class KingTile : public BoardTile, public BoardKing, public ITargetable {
public:
    using KingEffectBase = effect::king::KingEffectBase;

    // Game seconds from the enrage roar to the rage spin, and the spin's length.
    static constexpr float kEnrageWindUp = 1.6333333f;
    static constexpr float kRageSpinTime = 5.0f;
    // Game seconds from the end of a rage to the king being calm again.
    static constexpr float kChillOutDelay = 0.25f;

    static inline engine::Handle<KingTile> playerKingTile;
    static inline engine::Handle<KingTile> enemyKingTile;

    // --- authored ---
    float maxHealth = 100;  // health of one life as authored; buffs and the talent scale it (Maxhealth)
    std::vector<std::unique_ptr<KingEffectBase>> kingEffects;
    // The king model's animator: states "StartSpin", "Idle", "Enrage", "Die".
    engine::Handle<engine::Node> anim;
    float baseRotationSpeed = 10;  // degrees per second at level 0
    float rotationSpeedPrLevel = 0;
    float baseAccelerationSpeed = 1;  // per second at level 0
    float accelerationSpeedPrlevel = 0;
    float baseTriggerPoints = 1;
    int startingLives = 3;
    engine::Handle<KingRotator> rotator;
    int rotationsToTriggerExtraDuringEnraged = 10;
    // Template of the opponent king's fighting unit.
    std::string kingUnitPrefab;

    float health = 100;
    float rotationSpeedMultiplier = 1;
    bool isDead = false;
    engine::Handle<engine::Node> kingUnit;  // the created unit's node (opponent only)
    bool isUnderSeige = false;
    bool isEnraged = false;
    int kingLives = 3;
    float extraDamage = 1;
    float extraHealth = 1;

    // --- BoardTile ---
    TileType tileType() const override { return TileType::King; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void SetOwner(bool isPlayer) override;
    void MakeLandfall() override;
    // Looks have no effect on a king.
    void StartLookedAt() override {}
    void StopLookedAt() override {}
    void OnCardWasAddedToTile(BoardTile* tile, const CardData& card) override;
    bool AddCard(const CardData& card) override;
    void UpdateTileVisuals(const CardData& card) override;
    KingTile* AsKingTile() override { return this; }

    // --- ITargetable ---
    bool IsTargetable() const override;
    bool IsOnLand() const override { return isPlayerOwned; }
    bool IsKing() const override { return true; }
    engine::Node* transform() const override { return node(); }
    bool IsPlayerOwned() const override { return isPlayerOwned; }
    void Hit(float damage, bool didCrit) override;
    bool IsTargetableGroup() const override { return false; }
    float TargetableSize() const override { return 0.5f; }
    void TargetableGroup(std::vector<ITargetable*>& out) override { out.assign(1, this); }

    // --- BoardKing ---
    float BaseTriggerPoints() const override { return baseTriggerPoints; }
    void TriggeredTile() override;
    void ChillOut() override;
    int KingTileLevel() const override { return tileLevel; }
    float BaseRotationSpeed() const override { return baseRotationSpeed; }
    float RotationSpeedPrLevel() const override { return rotationSpeedPrLevel; }
    float BaseAccelerationSpeed() const override { return baseAccelerationSpeed; }
    float AccelerationSpeedPrlevel() const override { return accelerationSpeedPrlevel; }
    float RotationSpeedMultiplier() const override { return rotationSpeedMultiplier; }
    float RageKingDamage() const override;
    bool IsOpponentKingUnitOnTop() const override;

    bool IsDead() const { return isDead; }
    bool IsEnraged() const { return isEnraged; }
    // Health of one life: the authored value scaled by health buffs and the king's health talent.
    float Maxhealth() const;
    int Rotations() const;
    // The fighting unit of an opponent king; none on the player's side.
    IKingUnit* KingUnit() const;
    // The first KingAttack among the king effects, or none.
    effect::king::KingAttack* FirstKingAttack() const;

    // Opponent units have leapt onto the plateau: stop spinning and fight.
    void SeigeKing();
    void StartSpinning();
    void Rampage(float spinCount);
    void IncreaseAttackSpeed(float amount);
    void IncreaseDamage(float amount);
    void IncreaseMaxHealth(float amount);
    void EnrageKing();
    // The life bar shows all lives in one bar.
    void UpdateHPBar();
    void UpdateMaxhealth();
    // The opponent king unit has died.
    void KillUnit() { isDead = true; }

private:
    float lastMaxhealth_ = 0;  // the maximum when health was last matched to it
    void Play(std::string_view state);
    KingRotator* Rotator() const { return rotator.Get(); }
    // A live ordinary opponent unit is on the field (not the king unit).
    static bool OrdinaryOpponentPresent();
    static bool OpponentKingUnitPresent();
};

}  // namespace game
