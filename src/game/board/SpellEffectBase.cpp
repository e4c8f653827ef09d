/*
 * Turns the effect entries of spell cards into objects through factories registered by type name.
 * Of builds a card's list on first request, keeps it in a cache and returns the same objects
 * afterwards. Factories must therefore be registered before a card is first looked up, or its
 * entries are left out until ClearCache.
 */
#include "game/board/SpellEffectBase.h"

#include <deque>
#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "game/content/CardAsset.h"

namespace game::effect::spell {

namespace {

// Created on first call, so registration works even during static initialisation of another source
// file.
std::map<std::string, SpellEffectBase::Factory, std::less<>>& Factories() {
    static std::map<std::string, SpellEffectBase::Factory, std::less<>> factories;
    return factories;
}

struct CardEffects {
    const CardAsset* card = nullptr;
    std::string name;  // a card made at the same address later is another card
    std::vector<std::unique_ptr<SpellEffectBase>> effects;
};

// A deque keeps the lists in place while more cards are added (a cast may look up other cards).
std::deque<CardEffects>& Cache() {
    static std::deque<CardEffects> cache;
    return cache;
}

}  // namespace

void SpellEffectBase::RegisterType(std::string type, Factory factory) {
    Factories()[std::move(type)] = std::move(factory);
}

std::unique_ptr<SpellEffectBase> SpellEffectBase::Create(const EffectEntry& entry) {
    engine::AssetReader r = entry.Reader();
    auto made = Create(entry, r);
    if (!r.Ok()) engine::Log::Error(r.Error());
    return made;
}

std::unique_ptr<SpellEffectBase> SpellEffectBase::Create(const EffectEntry& entry, engine::AssetReader& r) {
    const auto it = Factories().find(entry.type);
    if (it == Factories().end() || !it->second) {
        r.Fail("type", "names unknown spell effect '" + entry.type + "'");
        return nullptr;
    }
    auto made = it->second(r);
    // The factory may return an object after a refused setting; the reader's state decides whether
    // it is kept.
    return r.Ok() ? std::move(made) : nullptr;
}

const std::vector<std::unique_ptr<SpellEffectBase>>& SpellEffectBase::Of(const CardAsset& card) {
    // Address and name must both match. The search is linear over the cards looked up so far.
    for (const CardEffects& entry : Cache())
        if (entry.card == &card && entry.name == card.name) return entry.effects;
    CardEffects entry{&card, card.name, {}};
    for (const EffectEntry& effectEntry : card.spellData.spellEffects)
        if (auto effect = Create(effectEntry)) entry.effects.push_back(std::move(effect));
    Cache().push_back(std::move(entry));
    return Cache().back().effects;
}

// Destroys the effect objects too, so references obtained from Of must not be used afterwards.
void SpellEffectBase::ClearCache() {
    Cache().clear();
}

}  // namespace game::effect::spell
