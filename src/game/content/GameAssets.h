#pragma once
// The battle templates: a fresh board and opponent are built from them on every return to the
// menu.
#include <string>

#include "engine/resources/AssetReader.h"
#include "game/content/AssetSingleton.h"

namespace game {

class GameAssets : public AssetSingleton<GameAssets> {
public:
    static constexpr const char* kAssetPath = "GameAssets";

    std::string grid;          // the board template
    std::string enemyManager;  // the opponent template

    void Init() {}
    void Read(engine::AssetReader& r) {
        r.Field("grid", grid);
        r.Field("enemyManager", enemyManager);
    }
};

}  // namespace game
