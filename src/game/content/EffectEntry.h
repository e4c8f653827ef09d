#pragma once
// One entry of an effect list as content writes it: the effect's class and its settings,
//     {"type": "SpellEffectRecruit", "recruitCount": 1}
// The family that runs the effect builds it from `type` and reads the settings through Reader(),
// whose errors name the content file and the entry's field.
#include <string>

#include "engine/core/Json.h"
#include "engine/resources/AssetReader.h"

namespace game {

struct EffectEntry {
    std::string type;
    engine::Json settings;  // the whole entry, "type" included
    std::string file;       // where the entry was written ("Cards/Recruit.json")
    std::string path;       // and its field ("spellData.spellEffects[0]")

    engine::AssetReader Reader() const { return engine::AssetReader(settings, file, path); }
    void Read(engine::AssetReader& r);
};

}  // namespace game
