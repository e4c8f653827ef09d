#pragma once
// The base of everything that stands on a board cell: the empty placeholder, unit, buff and attack
// tiles and the king. A tile holds the cards put on it (its level), the spell effects cast on it,
// its trigger progress and bar, and its sounds. This base owns the placement rules, the casting of
// spells and the trigger-progress protocol every looked-at tile follows. The same classes serve the
// opponent's boats; isPlayerOwned tells them apart.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/services/Haptics.h"
#include "game/board/SpellEffectBase.h"
#include "game/content/CardId.h"
#include "game/content/CardTypes.h"

namespace engine {
class Node;
}

namespace game {

class GridElement;
class HealthbarCanvas;
class ITargetable;
class KingTile;
class CardAsset;

class BoardTile : public engine::Component {
public:
    using SpellEffectBase = effect::spell::SpellEffectBase;

    engine::Handle<GridElement> gridElement;  // none for opponent tiles on boats
    std::vector<CardData> cards;              // cards[0] made the tile and names it
    // The visible model: target of flashes, pulses and placement tints (on its mesh renderer).
    engine::Handle<engine::Node> tileModel;
    std::vector<engine::Handle<engine::Node>> tileModelTiers;  // level-dependent models
    std::vector<std::unique_ptr<SpellEffectBase>> spellEffects;
    engine::Handle<HealthbarCanvas> triggerBar;
    int triggerPointsRequired = 1;
    float triggerProgress = 0;
    std::string placeTile;    // sound when a card is put on the tile
    std::string triggerTile;  // sound when the tile fires
    std::vector<std::string> deathSounds;
    int tileLevel = 0;  // tile cards on the tile minus one
    bool isPlayerOwned = false;

    // Until the opponent's manager answers it, an opponent tile counts as on screen when this is unset.
    static inline std::function<bool(engine::Vec3)> isOnScreen;

    virtual TileType tileType() const = 0;
    virtual bool IsPlayerOwned() const { return isPlayerOwned; }
    // Raised for every card the player places anywhere on the board.
    virtual void OnCardWasAddedToTile(BoardTile* /*tile*/, const CardData& /*card*/) {}
    virtual bool CanBeAttacked() const;
    // Sets the side and puts the tile's object on the physics layer "Player" or "Enemy".
    virtual void SetOwner(bool isPlayer);
    virtual bool HasTargetable(bool /*requireOnLand*/) const { return false; }
    virtual std::vector<ITargetable*> GetTargetables() { return {}; }
    virtual void MakeLandfall();
    // The king's sight cone entered / left the tile's cell (or a loading boat charges the tile).
    virtual void StartLookedAt() = 0;
    virtual void StopLookedAt() = 0;
    // Whether the card may be dropped here: the placement rules.
    virtual bool CanAddCard(const CardData& card);
    virtual void UpdateTileVisuals(const CardData& card) = 0;
    // Puts the card on the tile (a level-up, or a spell cast); false, and nothing changed, when refused.
    virtual bool AddCard(const CardData& card);
    // Buff tiles raise the numbers of the tiles they affect; a buff dropped on a free cell does so
    // at once. Every other tile does nothing.
    virtual void TriggerBuffs() {}
    // The king's own tile answers itself; every other tile nothing.
    virtual KingTile* AsKingTile() { return nullptr; }

    // Runs Cleanup on every kept spell effect that has per-wave values, in list order.
    void ClearEffectValues();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Seconds of game time after a firing before the bar shows the surplus.
    static constexpr float kBarResetDelay = 1.0f;

protected:
    enum class Added { Refused, Kept, Gone };
    // The placement every tile shares. Gone: the card (a recycle) took the tile away, so an
    // override must not touch the tile any more.
    Added AddCardHere(const CardData& card);

    // Steps of the trigger-progress protocol up to the tile's own effect: adds the king's points,
    // brakes the king, shows the bar, plays the look or fire feedback and takes the required points
    // off. True when the tile fires now; the subclass then runs its effect. firePreset is the
    // vibration of a firing player tile (selection for buff and unit tiles, rigid for attack tiles).
    bool RunTriggerProgress(framework::HapticPreset firePreset);

private:
    bool CanAddSpell(const CardData& card, const CardAsset& spell) const;
};

}  // namespace game
