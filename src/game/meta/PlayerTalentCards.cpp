#include "game/meta/PlayerTalentCards.h"

#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "game/meta/TalentCards.h"
#include "game/save/PlayerData.h"

namespace game {

void PlayerTalentCards::King::Update() {
    hpMultiplier = TalentCards::GetAddedMultiplierTalentCardValues(hpValues);
    spinSpeedMultiplier = TalentCards::GetAddedMultiplierTalentCardValues(spinSpeedValues);
    attackSpeedMultiplier = TalentCards::GetAddedMultiplierTalentCardValues(attackSpeedValues);
}

void PlayerTalentCards::King::Read(engine::AssetReader& r) {
    r.Optional("hpValues", hpValues);
    r.Optional("spinSpeedValues", spinSpeedValues);
    r.Optional("attackSpeedValues", attackSpeedValues);
}

void PlayerTalentCards::Cards::Update() {
    rerolls = TalentCards::GetAddedTalentCardAmounts(rerollValues);
    bonusStartCards = TalentCards::GetAddedTalentCardAmounts(bonusStartCardValues);
}

void PlayerTalentCards::Cards::Read(engine::AssetReader& r) {
    r.Optional("rerollValues", rerollValues);
    r.Optional("bonusStartCardValues", bonusStartCardValues);
}

void PlayerTalentCards::Tiles::Update() {
    extraUnitsOnAddCard = TalentCards::GetAddedTalentCardAmounts(extraUnitsOnAddCardValues);
    tileTriggerProgressChance = TalentCards::GetAddedTalentCardValues(tileTriggerProgressChanceValues);
    tileTriggerTwiceChance = TalentCards::GetAddedTalentCardValues(tileTriggerTwiceChanceValues);
}

void PlayerTalentCards::Tiles::Read(engine::AssetReader& r) {
    r.Optional("extraUnitsOnAddCardValues", extraUnitsOnAddCardValues);
    r.Optional("tileTriggerProgressChanceValues", tileTriggerProgressChanceValues);
    r.Optional("tileTriggerTwiceChanceValues", tileTriggerTwiceChanceValues);
}

void PlayerTalentCards::OnEnable() {
    PlayerData::TalentCards::OnTalentCardsChanged.Add([this] { OnTalentCardsChanged(); }, this);
    OnTalentCardsChanged();
}

void PlayerTalentCards::OnDisable() {
    PlayerData::TalentCards::OnTalentCardsChanged.RemoveAll(this);
}

void PlayerTalentCards::OnTalentCardsChanged() {
    king.Update();
    cards.Update();
    tiles.Update();
    OnTalentCardsUpdated.Raise();
}

void PlayerTalentCards::Authored::Read(engine::AssetReader& r) {
    r.Optional("king", king);
    r.Optional("cards", cards);
    r.Optional("tiles", tiles);
}

void PlayerTalentCards::RegisterTemplate(engine::TemplateLibrary& templates) {
    static constexpr const char* path = "Singletons/PlayerTalentCards";
    templates.Register(path, [](engine::Scene& scene, engine::Node* parent) -> engine::Node* {
        // Without its lists the service would silently give no bonus: no template then, and the
        // accessor reports the missing template.
        const Authored* authored = engine::Resources::Load<Authored>(path);
        if (!authored) return nullptr;
        engine::Node* node = scene.CreateNode("PlayerTalentCards", parent);
        auto* service = node->AddComponent<PlayerTalentCards>();
        service->king = authored->king;
        service->cards = authored->cards;
        service->tiles = authored->tiles;
        return node;
    }, engine::TemplateLibrary::Loads<Authored>(path));
}

}  // namespace game
