#pragma once
// The bonuses of the owned talent cards, summed into the few numbers a battle reads: the king's
// health, spin and strike speed, the hand's rerolls and extra cards, and the tiles' extra units
// and trigger chances. Which card feeds which number is authored in "Singletons/PlayerTalentCards".
#include <vector>

#include "engine/core/Event.h"
#include "engine/resources/AssetReader.h"
#include "engine/scene/TemplateLibrary.h"
#include "framework/singletons/SingletonLoad.h"
#include "game/meta/TalentCardIds.h"

namespace game {

class PlayerTalentCards : public framework::SingletonLoad<PlayerTalentCards> {
public:
    struct King {
        std::vector<TalentCardValueId> hpValues;
        std::vector<TalentCardValueId> spinSpeedValues;
        std::vector<TalentCardValueId> attackSpeedValues;

        float hpMultiplier = 1;
        float spinSpeedMultiplier = 1;
        float attackSpeedMultiplier = 1;

        void Update();
        void Read(engine::AssetReader& r);
    };

    struct Cards {
        std::vector<TalentCardValueId> rerollValues;
        std::vector<TalentCardValueId> bonusStartCardValues;

        int rerolls = 0;
        int bonusStartCards = 0;

        void Update();
        void Read(engine::AssetReader& r);
    };

    struct Tiles {
        std::vector<TalentCardValueId> extraUnitsOnAddCardValues;
        std::vector<TalentCardValueId> tileTriggerProgressChanceValues;
        std::vector<TalentCardValueId> tileTriggerTwiceChanceValues;

        int extraUnitsOnAddCard = 0;
        float tileTriggerProgressChance = 0;  // probability that a look fills a tile at once
        float tileTriggerTwiceChance = 0;     // probability that a firing counts twice

        void Update();
        void Read(engine::AssetReader& r);
    };

    // The authored lists, as "Singletons/PlayerTalentCards" holds them.
    struct Authored {
        King king;
        Cards cards;
        Tiles tiles;

        void Read(engine::AssetReader& r);
    };

    King king;
    Cards cards;
    Tiles tiles;

    // Raised after every recomputation.
    static inline engine::Event<> OnTalentCardsUpdated;

    void Init() override {}
    // Subscribes to changes of the owned talent cards and computes the sums once.
    void OnEnable() override;
    void OnDisable() override;
    void OnTalentCardsChanged();

    // The template the accessor copies when the scene has no instance: a node with this
    // component and the authored lists.
    static void RegisterTemplate(engine::TemplateLibrary& templates);
};

}  // namespace game
