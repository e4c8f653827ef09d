#pragma once
// A fresh save for every meta test: a new memory store with no entry cached from an earlier test,
// the generator seeded and the log captured. Talent tests put their own small catalogue in place.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/MemoryStore.h"
#include "game/meta/CurrencyIcons.h"
#include "game/meta/TalentCards.h"
#include "game/save/PersistentData.h"

// The cards as the owning list UseCatalogue takes.
template <class... T>
std::vector<std::unique_ptr<game::TalentCardAsset>> CardList(T... cards) {
    std::vector<std::unique_ptr<game::TalentCardAsset>> list;
    (list.push_back(std::move(cards)), ...);
    return list;
}

class MetaTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        store = std::make_shared<engine::MemoryStore>();
        engine::Storage::SetCurrent(store);
        game::PersistentDataBase::ForgetAllCachedValues();
        engine::Random::Seed(12345);
    }
    void TearDown() override {
        game::TalentCards::SetInstance(nullptr);
        game::CurrencyIcons::SetInstance(nullptr);
    }

    // Warning and error lines so far (info lines of development builds do not count).
    int Problems() const {
        return log.Count("", engine::LogLevel::Warning) + log.Count("", engine::LogLevel::Error);
    }

    // The stored text of an entry, empty when absent.
    std::string Stored(const std::string& id) { return store->GetString("PlayerData:" + id, ""); }
    int StoredInt(const std::string& id) { return store->GetInt("PlayerData:" + id, -999); }

    // A card whose one value "v" is start + step × level.
    static std::unique_ptr<game::TalentCardAsset> Card(
        const std::string& id, int maxLevel, float start = 1, float step = 0,
        game::TalentCardRarity rarity = game::TalentCardRarity::Common) {
        auto card = std::make_unique<game::TalentCardAsset>();
        card->name = id;
        card->talentCardId = id;
        card->rarity = rarity;
        card->maxLevel = maxLevel;
        game::ValueData v;
        v.valueName = "v";
        v.displayName = "V";
        v.startValue = start;
        v.valueIncreasePrLevel = step;
        v.displayType = game::ValueData::DisplayType::Value;
        card->values.push_back(v);
        return card;
    }

    // Puts a catalogue of these cards (and unlock order) in place of the authored one.
    void UseCatalogue(std::vector<std::unique_ptr<game::TalentCardAsset>> cards,
                      std::vector<std::string> unlockOrder = {}) {
        ownedCards = std::move(cards);
        catalogue = std::make_unique<game::TalentCards>();
        for (const auto& c : ownedCards) catalogue->talentCards.push_back(c.get());
        for (const auto& id : unlockOrder) catalogue->unlockOrder.emplace_back(id);
        catalogue->SortCards();
        game::TalentCards::SetInstance(catalogue.get());
    }

    std::shared_ptr<engine::MemoryStore> store;
    engine::Log::Capture log;
    std::vector<std::unique_ptr<game::TalentCardAsset>> ownedCards;
    std::unique_ptr<game::TalentCards> catalogue;
};
