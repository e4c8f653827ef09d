#include "game/board/KingTile.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/math/Quat.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/routines/RoutineHelper.h"
#include "framework/services/Feedback.h"
#include "framework/services/FloatingTextService.h"
#include "framework/services/Sounds.h"
#include "game/board/BuffTile.h"
#include "game/board/KingBattle.h"
#include "game/board/KingRotator.h"
#include "game/combat/HealthbarCanvas.h"
#include "game/combat/IKingUnit.h"
#include "game/combat/Targetables.h"
#include "game/content/CardAsset.h"

namespace game {

using effect::king::IKingEffectInit;
using effect::king::IKingEffectUpdate;
using effect::king::KingAttack;

namespace {

std::string ShortestFloat(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

void ResetLocalRotation(engine::Node* object) {
    if (object) object->SetLocalRotation(engine::Quat::Identity());
}

}  // namespace

void KingTile::Awake() {
    BoardTile::Awake();
    health = lastMaxhealth_ = Maxhealth();
    for (const auto& effect : kingEffects)
        if (auto* init = dynamic_cast<IKingEffectInit*>(effect.get())) init->Init(*this);
    if (HealthbarCanvas* bar = triggerBar.Get()) bar->SetFillOnly(1, true, false);
}

void KingTile::OnEnable() {
    BoardTile::OnEnable();
    KingBattle::onGameStarted.Add([this] { StartSpinning(); }, this);
    framework::Feedback::Current().Scale({.target = anim.Get(),
                                          .animation = framework::ScaleAnimation::ScaleInWobbly,
                                          .duration = 0.65f,
                                          .strength = 3,
                                          .delay = 1,
                                          .unscaledTime = true,
                                          .offsetYAxis = true,
                                          .offsetScale = 1.5f,
                                          .yScaleMultiplier = 2});
}

void KingTile::OnDisable() {
    BoardTile::OnDisable();
    KingBattle::onGameStarted.RemoveAll(this);
}

void KingTile::Update() {
    if (!KingBattle::IsPlaying() || !isUnderSeige || isEnraged) return;
    for (const auto& effect : kingEffects)
        if (auto* update = dynamic_cast<IKingEffectUpdate*>(effect.get())) update->Update(*this);
}

void KingTile::SetOwner(bool isPlayer) {
    BoardTile::SetOwner(isPlayer);
    if (isPlayer) {
        playerKingTile = this;
        return;
    }
    // The opponent's king neither spins nor looks; its unit fights in its place, so the tile's own
    // figure (beside the spinning part, not on it) and life bar stand down with it: the unit shows
    // its own.
    if (KingRotator* r = Rotator()) r->node()->SetActive(false);
    if (engine::Node* figure = anim.Get()) figure->SetActive(false);
    if (HealthbarCanvas* bar = triggerBar.Get()) bar->node()->SetActive(false);
    engine::Node* unitNode = scene()->Instantiate(kingUnitPrefab, node());
    if (!unitNode) {
        engine::Log::Error("Could not create the king unit " + kingUnitPrefab);
    } else {
        unitNode->SetLocalPosition({});
        unitNode->SetLocalRotation(engine::Quat::Identity());
        kingUnit = unitNode;
        if (IKingUnit* unit = KingUnit()) unit->Init(*this);
    }
    enemyKingTile = this;
}

void KingTile::MakeLandfall() {
    BoardTile::MakeLandfall();
    if (IKingUnit* unit = KingUnit()) unit->MakeLandfall(0);
}

void KingTile::OnCardWasAddedToTile(BoardTile* /*tile*/, const CardData& card) {
    // Rebuilt from scratch on every placement from the buff tiles on the board.
    rotationSpeedMultiplier = 1 + BuffTile::KingSpinSpeedBonus();
    if (const CardAsset* asset = card.cardId.value()) {
        for (const auto& effect : effect::spell::SpellEffectBase::Of(*asset))
            if (auto* rampage = dynamic_cast<effect::spell::ISpellEffectRampage*>(effect.get()))
                rampage->Rampage(nullptr, this);
    }
    // Each placement applies the neighbouring buffs once more: the raises add up.
    BuffTile::RaiseFromNeighbours(*this);
    if (KingRotator* r = Rotator()) r->OnLevelUpKing();
}

bool KingTile::AddCard(const CardData& card) {
    if (const Added added = AddCardHere(card); added != Added::Kept) return added == Added::Gone;
    if (isPlayerOwned && card.cardId.name == cards[0].cardId.name)
        framework::Sounds::Current().PlaySound("LvlUp");
    UpdateTileVisuals(card);
    return true;
}

void KingTile::UpdateTileVisuals(const CardData& /*card*/) {
    framework::FloatingTextService::Current().ShowText(
        {.text = "LEVEL UP",
         .worldPosition = node()->Position() + node()->Forward() * 0.5f,
         .textColor = engine::Color::White(),
         .alternateCurve = true,
         .textSize = 2,
         .timeMult = 1});
    framework::Feedback::Current().Scale({.target = anim.Get(),
                                          .animation = framework::ScaleAnimation::BounceWobbly,
                                          .duration = 0.35f,
                                          .strength = 2,
                                          .unscaledTime = true,
                                          .offsetYAxis = true,
                                          .offsetScale = 1.5f,
                                          .yScaleMultiplier = 1});
    framework::Feedback::Current().Flash(
        {.target = node(), .duration = 0.3f, .applyToChildren = true, .unscaledTime = true});
    if (KingRotator* r = Rotator()) r->OnLevelUpKing();
}

bool KingTile::IsTargetable() const {
    // Any board cell whose tile hides no targetable units qualifies, and the king's own cell
    // always does: a king standing on the board is targetable.
    return static_cast<bool>(gridElement);
}

void KingTile::Hit(float damage, bool /*didCrit*/) {
    // During a rage the king is invulnerable, except in the last wave.
    if (isDead || (isEnraged && !KingBattle::IsLastWave())) return;
    framework::FloatingTextService::Current().ShowText(
        {.text = ShortestFloat(damage),
         .worldPosition = node()->Position() + engine::Vec3::Up(),
         .textColor = engine::Color{1, 0, 0, 1},
         .textSize = 1,
         .timeMult = 1.5f});
    health = std::max(health - damage, 0.0f);
    UpdateHPBar();
    if (health > 0) return;

    if (kingLives <= 1) {
        isDead = true;
        Play("Die");
        // Nothing of this king may be touched once it is removed.
        scene()->DestroyNow(this);
        KingBattle::GameOver(false);
        return;
    }
    // The rage spin needs a KingAttack for its blow against the opponent king unit.
    if (OrdinaryOpponentPresent() && FirstKingAttack()) {
        EnrageKing();
        return;
    }
    kingLives -= 1;
    health = Maxhealth();
    UpdateHPBar();
}

void KingTile::TriggeredTile() {
    if (isEnraged) return;
    if (KingRotator* r = Rotator()) r->ReduceMaxSpeed();
}

void KingTile::ChillOut() {
    Play("Idle");
    engine::Handle<KingTile> self(this);
    framework::RoutineHelper::DelayedCall(kChillOutDelay, [self] {
        KingTile* king = self.Get();
        if (!king) return;
        king->isEnraged = false;
        // Facing the opponent's king unit, the king stays put until its fight is over.
        if (!OpponentKingUnitPresent()) {
            king->isUnderSeige = false;
            king->StartSpinning();
        }
    });
}

float KingTile::RageKingDamage() const {
    const KingAttack* attack = FirstKingAttack();
    return attack ? attack->kingDamage * attack->attackDamageMultiplier : 0.0f;
}

bool KingTile::IsOpponentKingUnitOnTop() const {
    const KingTile* opponent = enemyKingTile.Get();
    const IKingUnit* unit = opponent ? opponent->KingUnit() : nullptr;
    return unit && unit->HasJumpedToKing();
}

float KingTile::Maxhealth() const {
    // The health talent is a multiplier like the other king talents: a factor on the maximum.
    return maxHealth * extraHealth * KingBattle::HpMultiplier();
}

int KingTile::Rotations() const {
    const KingRotator* r = Rotator();
    return r ? r->rotations : 0;
}

IKingUnit* KingTile::KingUnit() const {
    engine::Node* unitNode = kingUnit.Get();
    return unitNode ? unitNode->GetComponent<IKingUnit>() : nullptr;
}

KingAttack* KingTile::FirstKingAttack() const {
    for (const auto& effect : kingEffects)
        if (auto* attack = dynamic_cast<KingAttack*>(effect.get())) return attack;
    return nullptr;
}

void KingTile::SeigeKing() {
    if (isUnderSeige) return;
    isUnderSeige = true;
    // A running rage spin is left to finish: stopping it would leave the king enraged for good.
    if (isEnraged) return;
    if (KingRotator* r = Rotator()) r->StopRotating();
    Play("Idle");
}

void KingTile::StartSpinning() {
    isUnderSeige = false;
    if (KingRotator* r = Rotator()) r->StartRotating();
    ResetLocalRotation(anim.Get());
    Play("StartSpin");
}

void KingTile::Rampage(float spinCount) {
    if (KingRotator* r = Rotator()) r->Rampage(spinCount);
}

void KingTile::IncreaseAttackSpeed(float amount) {
    for (const auto& effect : kingEffects)
        if (auto* attack = dynamic_cast<KingAttack*>(effect.get())) attack->attackSpeedMultiplier += amount;
}

void KingTile::IncreaseDamage(float amount) {
    for (const auto& effect : kingEffects)
        if (auto* attack = dynamic_cast<KingAttack*>(effect.get())) attack->attackDamageMultiplier += amount;
}

void KingTile::IncreaseMaxHealth(float amount) {
    extraHealth += amount;
    UpdateMaxhealth();
}

void KingTile::EnrageKing() {
    kingLives -= 1;
    health = Maxhealth();
    isEnraged = true;
    Play("Enrage");
    ResetLocalRotation(anim.Get());
    engine::Handle<KingTile> self(this);
    framework::RoutineHelper::DelayedCall(kEnrageWindUp, [self] {
        KingTile* king = self.Get();
        if (!king) return;
        if (KingRotator* r = king->Rotator()) r->RageSpin(kRageSpinTime);
    });
}

void KingTile::UpdateHPBar() {
    HealthbarCanvas* bar = triggerBar.Get();
    if (!bar) return;
    const float m = Maxhealth();
    const float all = m * static_cast<float>(startingLives);
    const float left = health + m * static_cast<float>(kingLives - 1);
    bar->SetFillOnly(all > 0 ? left / all : 0.0f, false, false);
}

void KingTile::UpdateMaxhealth() {
    // Raises add up on the authored maximum, as the buff texts say; each heals by what it adds.
    // Writing the raised maximum back as the base would compound every raise and the talent with
    // it: a health building beside the king made it all but unkillable after a dozen cards.
    const float n = Maxhealth();
    health = std::min(health + (n - lastMaxhealth_), n);
    lastMaxhealth_ = n;
}

void KingTile::Play(std::string_view state) {
    KingBattle::PlayState(anim.Get(), state);
}

bool KingTile::OrdinaryOpponentPresent() {
    for (const TargetableRef& ref : Targetables::enemyTargetables) {
        ITargetable* t = ref.Get();
        if (t && !t->IsKing() && !Targetables::IsKingUnit(t)) return true;
    }
    return false;
}

bool KingTile::OpponentKingUnitPresent() {
    for (const TargetableRef& ref : Targetables::enemyTargetables)
        if (Targetables::IsKingUnit(ref.Get())) return true;
    return false;
}

}  // namespace game
