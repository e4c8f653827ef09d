/*
 * Keeps the cards played on a tile and decides which further cards it takes, what a spell does to
 * it and when the king's look makes it fire. AddCard asks CanAddCard first, then stores the card,
 * recounts the level and applies a spell's effects, which may play another card on the tile or
 * destroy it. RunTriggerProgress is the separate path for looks: it adds the king's points to the
 * stored progress, shows the result and returns whether the tile fired.
 */
#include "game/board/BoardTile.h"

#include <algorithm>
#include <optional>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/services/Feedback.h"
#include "framework/services/Sounds.h"
#include "game/board/BoardKing.h"
#include "game/board/BoardTalents.h"
#include "game/board/Grid.h"
#include "game/board/GridElement.h"
#include "game/board/TriggerProgress.h"
#include "game/combat/HealthbarCanvas.h"
#include "game/combat/ITargetable.h"
#include "game/combat/Targetables.h"
#include "game/content/CardAsset.h"
#include "game/content/ContentNames.h"

namespace game {

using effect::spell::ISpellEffectCleanup;
using effect::spell::ISpellEffectRecruit;
using effect::spell::ISpellEffectRecycle;
using effect::spell::ISpellEffectUpgradeTile;

namespace {

bool Contains(const std::vector<TileType>& types, TileType type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Given references, typeid compares the real classes of the two objects. They must be exactly the
// same; a class derived from the other does not match.
bool SameClass(const effect::spell::SpellEffectBase& a, const effect::spell::SpellEffectBase& b) {
    return typeid(a) == typeid(b);
}

// The kept effect of the same class as `like`, or null.
const effect::spell::SpellEffectBase* SameKind(
    const std::vector<std::unique_ptr<effect::spell::SpellEffectBase>>& kept,
    const effect::spell::SpellEffectBase& like) {
    for (const auto& e : kept)
        if (SameClass(*e, like)) return e.get();
    return nullptr;
}

}  // namespace

void BoardTile::Awake() {
    if (engine::Node* parent = node()->Parent()) gridElement = parent->GetComponentInParent<GridElement>();
}

void BoardTile::OnEnable() {
    // The `this` passed last is the key by which OnDisable removes the listener; without it the
    // callback could run on a tile that is gone.
    Grid::OnCardWasAddedToTile.Add(
        [this](BoardTile* tile, const CardData& card) { OnCardWasAddedToTile(tile, card); }, this);
}

void BoardTile::OnDisable() {
    Grid::OnCardWasAddedToTile.RemoveAll(this);
    if (auto* targetable = dynamic_cast<ITargetable*>(this)) Targetables::RemoveTargetable(targetable);
}

void BoardTile::Start() {
    // Succeeds only for a tile class that also implements ITargetable; other tiles are not listed
    // as targets.
    if (auto* targetable = dynamic_cast<ITargetable*>(this)) Targetables::AddTargetable(targetable);
}

bool BoardTile::CanBeAttacked() const {
    if (isPlayerOwned) return true;
    // With no screen test installed, an opponent's tile counts as visible and can be attacked.
    return !isOnScreen || isOnScreen(node()->Position());
}

void BoardTile::SetOwner(bool isPlayer) {
    isPlayerOwned = isPlayer;
    const int layer = engine::LayerMask::NameToLayer(isPlayer ? "Player" : "Enemy");
    // An unknown layer name gives a negative number; the node then keeps the layer it has.
    if (layer >= 0) node()->SetLayer(layer);
}

void BoardTile::MakeLandfall() {
    if (isPlayerOwned) engine::Log::Error("Player tiles should not make landfall!");
}

bool BoardTile::CanAddCard(const CardData& card) {
    const CardAsset* asset = card.cardId.value();
    // A card missing from the catalogue cannot be placed.
    if (!asset) return false;
    const TileType type = tileType();
    // Compares names only, so the same card at another card level still counts as the same.
    const bool sameCard = !cards.empty() && card.cardId.name == cards[0].cardId.name;
    switch (type) {
        case TileType::Empty: {
            if (asset->cardType != CardType::Tile) return false;
            const TemplateName* placed = FindTemplate(asset->boardTile);
            // The template may be unknown or may have no tile type, so both are tested before the
            // type is read. A king can never be placed by card.
            return placed && placed->tileType && *placed->tileType != TileType::King;
        }
        case TileType::Unit:
        case TileType::Buff:
        case TileType::Attack:
            if (asset->cardType == CardType::Spell) return CanAddSpell(card, *asset);
            // A tile without a card of its own takes any card that gets this far; after that only
            // its own card fits, until the top level is reached.
            if (cards.empty()) return true;
            return sameCard && !asset->IsMaxLevel(tileLevel);
        case TileType::King:
            if (asset->cardType == CardType::Spell &&
                Contains(asset->spellData.appliesToTiles, TileType::King))
                return true;
            // Here the rule is the reverse of the other tiles': a king tile without a card of its
            // own takes no tile card.
            if (cards.empty()) return false;
            return sameCard && !asset->IsMaxLevel(tileLevel);
    }
    return false;
}

bool BoardTile::CanAddSpell(const CardData& /*card*/, const CardAsset& spell) const {
    const SpellData& data = spell.spellData;
    if (!Contains(data.appliesToTiles, tileType())) return false;
    // An empty list sets no limit. A filled one is compared with the tile's first card, so a tile
    // without cards is refused.
    if (!data.allowedTiles.empty()) {
        if (cards.empty()) return false;
        const std::string& own = cards[0].cardId.name;
        const bool allowed = std::any_of(data.allowedTiles.begin(), data.allowedTiles.end(),
                                         [&](const CardId& id) { return id.name == own; });
        if (!allowed) return false;
    }
    const auto& effects = SpellEffectBase::Of(spell);
    if (effects.empty()) return true;
    const SpellEffectBase& first = *effects[0];
    // Only the spell's first effect is weighed. If the tile already keeps an effect of that class,
    // the spell would raise its level, so it is refused once that level is the highest.
    if (const SpellEffectBase* kept = SameKind(spellEffects, first);
        kept && spell.IsMaxLevel(kept->spellLevel))
        return false;
    // An upgrade plays the tile's own card once more, so that card must exist and still have a
    // level to gain.
    if (!dynamic_cast<const ISpellEffectUpgradeTile*>(&first)) return true;
    const CardAsset* own = cards.empty() ? nullptr : cards[0].cardId.value();
    return own && !own->IsMaxLevel(tileLevel);
}

bool BoardTile::AddCard(const CardData& card) {
    // Gone counts as success: the card was used, even though the tile did not outlive it.
    return AddCardHere(card) != Added::Refused;
}

BoardTile::Added BoardTile::AddCardHere(const CardData& card) {
    if (!CanAddCard(card)) return Added::Refused;
    framework::Haptics::Current().Play(framework::HapticPreset::RigidImpact);
    // The tile's own card as it was before this one; a spell on a tile without one upgrades nothing.
    const std::optional<CardData> ownCard = cards.empty() ? std::nullopt : std::optional<CardData>(cards[0]);
    // The own card was copied above because this call may move the list's storage, which would
    // leave a reference into it dangling.
    cards.push_back(card);
    int tileCards = 0;
    for (const CardData& c : cards) {
        const CardAsset* a = c.cardId.value();
        if (a && a->cardType == CardType::Tile) ++tileCards;
    }
    // Spells stay in the list but do not count: tile card, spell, tile card gives two tile cards
    // and level 1.
    tileLevel = tileCards - 1;
    const CardAsset* asset = card.cardId.value();
    if (asset->cardType != CardType::Spell) return Added::Kept;

    // A recycle destroys this tile at once: nothing may touch it afterwards.
    const engine::Handle<BoardTile> self(this);
    for (const auto& e : SpellEffectBase::Of(*asset)) {
        if (!self) break;
        if (dynamic_cast<ISpellEffectUpgradeTile*>(e.get())) {
            // Goes through the whole of AddCard again, so the checks are repeated and the nested
            // call recounts the level. A tile with one card then holds card, spell, card and rises
            // from level 0 to 1.
            if (ownCard) AddCard(*ownCard);
        } else if (auto* recruit = dynamic_cast<ISpellEffectRecruit*>(e.get())) {
            recruit->RecruitUnits(nullptr, this);
        } else if (auto* recycle = dynamic_cast<ISpellEffectRecycle*>(e.get())) {
            recycle->Recycle(nullptr, gridElement.Get());
        } else {
            bool stacked = false;
            for (auto& kept : spellEffects) {
                if (!SameClass(*kept, *e)) continue;
                // A repeated effect raises the level of the one already kept, so the list holds at
                // most one effect of each class.
                kept->AddLevel();
                stacked = true;
                break;
            }
            if (!stacked) {
                // The tile keeps its own copy, so that levels gained here do not change the effect
                // held by the card asset. An effect that returns no copy is not kept.
                std::unique_ptr<SpellEffectBase> copy = e->Copy();
                if (copy) {
                    copy->cardLevel = card.cardLevel;
                    spellEffects.push_back(std::move(copy));
                }
            }
        }
    }
    // The local handle answers this, because after a recycle the tile's members may no longer be
    // read.
    return self ? Added::Kept : Added::Gone;
}

void BoardTile::ClearEffectValues() {
    for (auto& e : spellEffects)
        if (auto* cleanup = dynamic_cast<ISpellEffectCleanup*>(e.get())) cleanup->Cleanup();
}

bool BoardTile::RunTriggerProgress(framework::HapticPreset firePreset) {
    BoardKing* king = Grid::FirstBoardKing();
    // Without a king the look is worth 0 points, but the draw, the bar and the pop still happen.
    const float points = king ? king->BaseTriggerPoints() : 0.0f;
    // The draw is made on every look, so that a talent changes no other draw of the battle.
    const bool fillAtOnce = engine::Random::Value() < BoardTalents::Current().tileTriggerProgressChance;
    // With no talent the chance is 0, and the strict comparison then leaves fillAtOnce false.
    const TriggerLook look = AddTriggerLook(triggerProgress, triggerPointsRequired, points, fillAtOnce);
    // The king hears of every look at a player's tile, whether or not it fires.
    if (isPlayerOwned && king) king->TriggeredTile();

    HealthbarCanvas* bar = triggerBar.Get();
    if (bar) bar->SetFillOnly(look.ratio, false, false);
    framework::Feedback& feedback = framework::Feedback::Current();
    feedback.Scale({.target = tileModel.Get(), .duration = 0.35f, .strength = 1});
    if (bar && bar->node() && bar->node()->ChildCount() > 0)
        feedback.Scale({.target = bar->node()->Child(0), .duration = 0.35f, .strength = 3, .delay = 0.1f});

    if (!look.fired) {
        if (isPlayerOwned) {
            framework::Sounds::Current().PlaySound("Pop_1");
            framework::Haptics::Current().Play(framework::HapticPreset::LightImpact);
        }
        return false;
    }
    if (isPlayerOwned) {
        // The firing sound is optional: a tile without one fires silently.
        if (!triggerTile.empty()) framework::Sounds::Current().PlaySound(triggerTile);
        framework::Haptics::Current().Play(firePreset);
    }
    feedback.Flash({.target = tileModel.Get()});
    // The bar first shows the ratio of the look that fired. After the delay it is set to the
    // progress stored by then, so looks made in between are included: 1 point of 4 shows as 0.25.
    if (bar && scene()) {
        engine::Handle<BoardTile> self(this);
        bool waited = false;
        scene()->Routines().Start(
            [self, waited]() mutable -> engine::Wait {
                // `waited` lives in the routine's own copy of the lambda, so the first call asks
                // for the delay and the second does the work.
                if (!waited) {
                    waited = true;
                    return engine::Wait::Seconds(kBarResetDelay);
                }
                // Tile and bar are looked up again after the wait, since either may have been
                // destroyed meanwhile; the test for required points above 0 prevents a division by
                // zero.
                BoardTile* tile = self.Get();
                HealthbarCanvas* b = tile ? tile->triggerBar.Get() : nullptr;
                if (b && tile->triggerPointsRequired > 0)
                    b->SetFillOnly(tile->triggerProgress / static_cast<float>(tile->triggerPointsRequired),
                                   false, true);
                return engine::Wait::Done();
            },
            this);
    }
    return true;
}

}  // namespace game
