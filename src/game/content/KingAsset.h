#pragma once
// One king: its looks and its deck (its king card, tile cards and spell cards). The asset's name
// (its file name in Kings/) is the king's identity.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/resources/AssetReader.h"
#include "framework/singletons/CustomDataAsset.h"
#include "game/content/CardId.h"
#include "game/content/KingFigure.h"

namespace game {

class KingAsset : public framework::CustomDataAsset {
public:
    std::string displayName;
    std::string icon;        // sprite name: wave counter, selection
    std::string profilePic;  // sprite name: opponent portrait
    engine::Color kingColor = engine::Color::White();
    KingFigure figure;  // on the board, its card and its pictures
    std::vector<CardId> deck;

    void OnValueChanged() override {}

    void Read(engine::AssetReader& r);
};

}  // namespace game
