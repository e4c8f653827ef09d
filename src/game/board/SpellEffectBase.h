#pragma once
// The base of the spell effects and the hooks the board runs when a spell card is cast on a tile.
// Content writes a card's effects as entries {"type": ..., settings}; each effect class registers a
// factory for its type name, and a card's own effect objects are built once from its entries.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/EffectEntry.h"

namespace engine {
class Component;
}

namespace game {
class CardAsset;
}

namespace game::effect::spell {

class SpellEffectBase {
public:
    virtual ~SpellEffectBase() = default;

    // How many further copies of the same kind of spell were cast on the tile.
    int spellLevel = 0;
    // Level of the card that made this copy.
    int cardLevel = 0;

    int SpellLevel() const { return spellLevel; }
    void SetCardLevel(int level) { cardLevel = level; }
    void AddLevel() { spellLevel += 1; }

    // The object a cast stores on the tile.
    virtual std::unique_ptr<SpellEffectBase> Copy() const = 0;

    // Reads the settings through the reader, which records what it refuses.
    using Factory = std::function<std::unique_ptr<SpellEffectBase>(engine::AssetReader&)>;
    // A second registration of a type name replaces the first.
    static void RegisterType(std::string type, Factory factory);
    // Null, with an error naming the entry, for a type nobody registered or settings it refuses.
    static std::unique_ptr<SpellEffectBase> Create(const EffectEntry& entry);
    // The same, recording the fault in `r` (a reader of the entry) instead of the log.
    static std::unique_ptr<SpellEffectBase> Create(const EffectEntry& entry, engine::AssetReader& r);
    // The card's own effect objects, in content order; built on first use and kept, since cards
    // are never unloaded. Entries that cannot be built are left out.
    static const std::vector<std::unique_ptr<SpellEffectBase>>& Of(const CardAsset& card);
    // Forgets the built objects (tests that make cards of their own).
    static void ClearCache();
};

// Marker: the spell levels the tile up by one copy of its own card.
class ISpellEffectUpgradeTile {
public:
    virtual ~ISpellEffectUpgradeTile() = default;
};

// Run on the card's own effect object; src may be null, target is the tile.
class ISpellEffectRecruit {
public:
    virtual ~ISpellEffectRecruit() = default;
    virtual void RecruitUnits(engine::Component* src, engine::Component* target) = 0;
};

// Run on the card's own effect object; target is the tile's cell.
class ISpellEffectRecycle {
public:
    virtual ~ISpellEffectRecycle() = default;
    virtual void Recycle(engine::Component* src, engine::Component* target) = 0;
};

// Run by the king for every card placed; target is the king's tile.
class ISpellEffectRampage {
public:
    virtual ~ISpellEffectRampage() = default;
    virtual void Rampage(engine::Component* src, engine::Component* target) = 0;
};

// Per-wave values of a kept effect are cleared between waves.
class ISpellEffectCleanup {
public:
    virtual ~ISpellEffectCleanup() = default;
    virtual void Cleanup() = 0;
};

}  // namespace game::effect::spell
