#pragma once
// By-name references to talent cards and their values. The resolved card is cached and looked
// up again whenever the cache is empty, names another card or predates the current catalogue.
#include <string>
#include <string_view>

#include "engine/resources/AssetReader.h"
#include "framework/singletons/ListIdGeneric.h"
#include "game/meta/TalentCardAsset.h"

namespace game {

struct TalentCardCache {
    const TalentCardAsset* asset = nullptr;
    int catalogueVersion = -1;

    const TalentCardAsset* Resolve(const std::string& id);
};

// Content writes a card reference as the card id, "Common_KingHP".
class TalentCardAssetId : public framework::ListIdGeneric<const TalentCardAsset> {
public:
    using ListIdGeneric::ListIdGeneric;

    // The catalogue card of that id, or nullptr.
    const TalentCardAsset* value() const override;

protected:
    mutable TalentCardCache _talentCardAsset;
};

class TalentCardId : public TalentCardAssetId {
public:
    using TalentCardAssetId::TalentCardAssetId;
};

// One named value of one card: {"name": "Common_KingHP", "valueName": "hpMultiplier"}.
class TalentCardValueId : public framework::ListIdGeneric<const ValueData> {
public:
    TalentCardValueId() = default;
    TalentCardValueId(std::string card, std::string valueName_)
        : ListIdGeneric(std::move(card)), valueName(std::move(valueName_)) {}

    std::string valueName;

    // The value of that name of the referenced card, or nullptr.
    const ValueData* value() const override;
    const TalentCardAsset* card() const { return _talentCardAsset.Resolve(name); }

    // The card is owned (its stored level is 0 or more).
    bool HasTalentCard() const;
    // The value at the owned level; v = defaultValue and false when the card is not owned or
    // has no value of that name.
    bool HasTalentCardValue(float& v, float defaultValue) const;
    bool HasTalentCardAmount(int& a, int defaultAmount) const;

    void Read(engine::AssetReader& r) {
        r.Field("name", name);
        r.Field("valueName", valueName);
    }

private:
    mutable TalentCardCache _talentCardAsset;
};

// A card id with a level (-1: not owned), as the draw pool holds them.
class TalentCard {
public:
    TalentCard() = default;
    TalentCard(std::string id, int level_) : talentCardId(std::move(id)), level(level_) {}

    std::string talentCardId;
    int level = -1;

    const TalentCardAsset* asset() const;

private:
    mutable TalentCardCache _asset;
};

}  // namespace game
