#pragma once
// The battle templates: a fresh board and opponent are built from them on every return to the
// menu.
#include <string>

#include "engine/resources/AssetReader.h"
#include "framework/singletons/SingletonAsset.h"

namespace game {

class GameAssets : public framework::SingletonAsset<GameAssets> {
public:
    // Forgets the loaded instance, so the next access loads from the current data folder.
    static void ResetInstance() { instance = nullptr; }

    std::string grid;          // the board template
    std::string enemyManager;  // the opponent template

    void Init() override {}
    void Read(engine::AssetReader& r) {
        r.Field("grid", grid);
        r.Field("enemyManager", enemyManager);
    }
};

}  // namespace game
