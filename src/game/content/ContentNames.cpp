/*
 * Lists the template and spell effect names that content may use and answers lookups in those
 * lists. Both tables are constants searched from the front by exact, case-sensitive comparison, so
 * the spans and pointers handed out stay valid for the whole run.
 */
#include "game/content/ContentNames.h"

#include <algorithm>

namespace game {
namespace {

// The optional type separates board tiles from other templates: "Tiles/KingWarden" is a king tile,
// while "Units/KingWarden" has no type and cannot serve as a card's boardTile.
constexpr TemplateName kTemplates[] = {
    // Battle objects.
    {"Board", std::nullopt},
    {"EnemyManager", std::nullopt},
    {"Boat", std::nullopt},
    // Board tiles placed by cards.
    {"Tiles/Empty", TileType::Empty},
    {"Tiles/Peasants", TileType::Unit},
    {"Tiles/Archers", TileType::Unit},
    {"Tiles/AxeThrowers", TileType::Unit},
    {"Tiles/Bears", TileType::Unit},
    {"Tiles/Valkyrie", TileType::Unit},
    {"Tiles/Farm", TileType::Buff},
    {"Tiles/Blacksmith", TileType::Buff},
    {"Tiles/WarDrums", TileType::Buff},
    {"Tiles/Sanctuary", TileType::Buff},
    {"Tiles/Banner", TileType::Buff},
    {"Tiles/Watchtower", TileType::Attack},
    {"Tiles/Catapult", TileType::Attack},
    {"Tiles/KingWarden", TileType::King},
    {"Tiles/KingHuntress", TileType::King},
    {"Tiles/KingBearChief", TileType::King},
    {"Tiles/KingValkyrieQueen", TileType::King},
    // Fighting units of the unit tiles and the opponent kings.
    {"Units/Peasant", std::nullopt},
    {"Units/Archer", std::nullopt},
    {"Units/AxeThrower", std::nullopt},
    {"Units/Bear", std::nullopt},
    {"Units/Valkyrie", std::nullopt},
    {"Units/KingWarden", std::nullopt},
    {"Units/KingHuntress", std::nullopt},
    {"Units/KingBearChief", std::nullopt},
    {"Units/KingValkyrieQueen", std::nullopt},
    // Projectiles of ranged units and attack tiles.
    {"Projectiles/Arrow", std::nullopt},
    {"Projectiles/Axe", std::nullopt},
    {"Projectiles/Bolt", std::nullopt},
    {"Projectiles/Boulder", std::nullopt},
};

constexpr std::string_view kSpellEffects[] = {
    "SpellEffectRangedUnitCritChance",
    "SpellEffectBloodLust",
    "SpellEffectUpgradeTile",
    "SpellEffectRampage",
    "SpellEffectRecycle",
    "SpellEffectRecruit",
};

}  // namespace

std::span<const TemplateName> GameTemplates() {
    return kTemplates;
}

const TemplateName* FindTemplate(std::string_view name) {
    for (const TemplateName& t : kTemplates) {
        if (t.name == name) return &t;
    }
    return nullptr;
}

std::span<const std::string_view> SpellEffectTypes() {
    return kSpellEffects;
}

bool IsSpellEffectType(std::string_view type) {
    return std::find(std::begin(kSpellEffects), std::end(kSpellEffects), type) != std::end(kSpellEffects);
}

bool CheckTemplateRef(engine::AssetReader& r, std::string_view field, const std::string& name,
                      std::string_view folder, bool optional) {
    // An earlier fault in r returns false without adding a second one. An empty optional name
    // returns true.
    if (!r.Ok() || (optional && name.empty())) return r.Ok();
    // rfind from position 0 can match only at the start, which makes it a prefix test. Both halves
    // are needed: "Units/Bear" is listed but refused for the folder "Projectiles/", and
    // "Projectiles/Spear" has the right folder but is not listed.
    if (name.rfind(folder, 0) == 0 && FindTemplate(name)) return true;
    r.Fail(field, "names no template '" + name + "' in " + std::string(folder));
    return false;
}

}  // namespace game
