#pragma once
// The names content files may use for things built in code: templates and effect types. Content
// references are checked against these lists at start-up, and the scene set-up registers one
// factory for every template listed here, so the two cannot drift apart.
#include <optional>
#include <span>
#include <string_view>

#include "engine/resources/AssetReader.h"
#include "game/content/CardTypes.h"

namespace game {

struct TemplateName {
    std::string_view name;
    // The kind of tile a card template places; empty for templates that are not board tiles.
    std::optional<TileType> tileType;
};

std::span<const TemplateName> GameTemplates();
// Nullptr for a name that is not listed.
const TemplateName* FindTemplate(std::string_view name);

// The spell effect classes a spell card may list.
std::span<const std::string_view> SpellEffectTypes();
bool IsSpellEffectType(std::string_view type);

// Records a fault in `r` unless `name`, read from its member `field`, is a listed template in
// `folder` ("Projectiles/"); an empty name passes when `optional`.
bool CheckTemplateRef(engine::AssetReader& r, std::string_view field, const std::string& name,
                      std::string_view folder, bool optional = false);

}  // namespace game
