#pragma once
// One entry of an effect list as content writes it: the effect's class and its settings,
//     {"type": "SpellEffectRecruit", "recruitCount": 1}
// The family that runs the effect builds it from `type` and reads the settings through Reader(),
// whose errors name the content file and the entry's field.
#include <string>
#include <vector>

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

// Builds each entry once with `create(entry, reader)`, which records its faults in the reader, so
// a list's settings are refused when its file loads rather than when a tile is built.
template <class Create>
bool CheckEffects(engine::AssetReader& r, const std::vector<EffectEntry>& list, Create create) {
    for (const EffectEntry& entry : list) {
        engine::AssetReader settings = entry.Reader();
        create(entry, settings);
        if (!settings.Ok()) {
            r.Adopt(settings);
            return false;
        }
    }
    return r.Ok();
}

}  // namespace game
