#pragma once
// By-name references to cards and kings, and a card in play. A reference resolves on every read
// by an exact search of its catalogue; a name that matches nothing resolves to nullptr.
#include <cstdint>
#include <string>

#include "engine/resources/AssetReader.h"

namespace game {

class CardAsset;
class KingAsset;

struct CardId {
    std::string name;

    // The first card of CardAssets named exactly `name`.
    const CardAsset* value() const;
    bool operator==(const CardId&) const = default;
    // Content writes a reference as the bare name: "Archers".
    void Read(engine::AssetReader& r) { r.Read(name); }
};

struct KingId {
    std::string name;

    // The first king of KingAssets named exactly `name`.
    const KingAsset* value() const;
    bool operator==(const KingId&) const = default;
    void Read(engine::AssetReader& r) { r.Read(name); }
};

struct CardData {
    CardId cardId;
    int32_t cardLevel = 0;

    bool operator==(const CardData&) const = default;
};

}  // namespace game
