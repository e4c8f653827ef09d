#pragma once
// By-name references to cards and kings, and a card in play. A reference resolves on every read
// by an exact search of its catalogue; a name that matches nothing resolves to nullptr.
#include <cstdint>
#include <string>

#include "framework/singletons/ListIdGeneric.h"

namespace game {

class CardAsset;
class KingAsset;

// Content writes a reference as the bare name: "Archers".
class CardId : public framework::ListIdGeneric<CardAsset> {
public:
    using ListIdGeneric::ListIdGeneric;
    CardId() = default;

    // The first card of CardAssets named exactly `name`.
    CardAsset* value() const override;
    bool operator==(const CardId& other) const { return name == other.name; }
};

class KingId : public framework::ListIdGeneric<KingAsset> {
public:
    using ListIdGeneric::ListIdGeneric;
    KingId() = default;

    // The first king of KingAssets named exactly `name`.
    KingAsset* value() const override;
    bool operator==(const KingId& other) const { return name == other.name; }
};

struct CardData {
    CardId cardId;
    int32_t cardLevel = 0;

    bool operator==(const CardData&) const = default;
};

}  // namespace game
