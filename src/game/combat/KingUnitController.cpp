/*
 * Runs the enemy king's body as a state machine advanced by Step: it walks to a target, strikes on
 * a timer, and leaps to the plateau when no target is found. Hit comes from outside and can switch
 * it into rage or death. Init goes first, since it scales the life and registers the king as a
 * target; MakeLandfall then opens Step by setting isOnLand. Waits and the leap ashore run as scene
 * routines and tweens that outlast the call that starts them. The last part reads template values
 * and builds the node tree.
 */
#include "game/combat/KingUnitController.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Transcendental.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/time/Time.h"
#include "framework/services/FloatingTextService.h"
#include "game/board/BoardRoutines.h"
#include "game/board/Grid.h"
#include "game/board/KingBattle.h"
#include "game/board/KingTile.h"
#include "game/combat/CombatTemplates.h"
#include "game/combat/HealthbarCanvas.h"
#include "game/combat/KingUnitPoses.h"
#include "game/combat/PseudoNav.h"
#include "game/content/ContentNames.h"
#include "game/content/ContentRanges.h"
#include "game/content/NumberText.h"
#include "game/models/ModelLibrary.h"
#include "game/opponent/EnemyManager.h"

namespace game {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr std::string_view kKingUnitPrefix = "Units/King";

engine::Vec3 Flat(engine::Vec3 v) {
    return {v.x, 0, v.z};
}

// Without a scene or a grid the world origin stands in for the centre.
engine::Vec3 BoardCenter(const engine::Scene* scene) {
    const Grid* grid = scene ? scene->FindComponent<Grid>(true) : nullptr;
    return grid ? grid->node()->Position() : engine::Vec3{};
}

// Calls fn after `seconds` of game time, unless the owner is gone by then.
void After(engine::Component& owner, float seconds, std::function<void()> fn) {
    bool waited = false;
    // The routine runs twice, first to ask for the wait and then to call fn. The handle test
    // before fn is what lets callers capture a bare this.
    const engine::Handle<engine::Component> self(&owner);
    owner.scene()->Routines().Start(
        [self, waited, seconds, fn = std::move(fn)]() mutable -> engine::Wait {
            if (!waited) {
                waited = true;
                return engine::Wait::Seconds(seconds);
            }
            if (self) fn();
            return engine::Wait::Done();
        },
        &owner);
}

}  // namespace

int KingUnitController::WaveIdx() const {
    int wave = 1;
    if (waveIdx) {
        wave = waveIdx();
    } else if (const EnemyManager* manager = scene() ? scene()->FindComponent<EnemyManager>(true) : nullptr) {
        wave = manager->WaveIdx();
    }
    return std::max(wave, 1);
}

// Scales maxHealth in place, so it must run once: a template life of 100 on wave 5 becomes 500,
// and a second call would make it 2500.
void KingUnitController::Init(KingTile& kingTile) {
    parentTile = &kingTile;
    kingLives = startingLives;
    // The king arrives on the last wave: its life grows with the number of waves.
    maxHealth *= static_cast<float>(WaveIdx());
    health = maxHealth;
    Targetables::AddTargetable(this);
    if (!anim && node()->ChildCount() > 0) anim = node()->Child(0);
    if (HealthbarCanvas* bar = triggerBar.Get()) bar->SetFillOnly(1, true, false);
}

void KingUnitController::OnDisable() {
    Targetables::RemoveTargetable(this);
}

void KingUnitController::MakeLandfall(int /*unitIdx*/) {
    if (!scene()) return;
    const engine::Vec3 center = BoardCenter(scene());
    const KingTile* tile = parentTile.Get();
    const engine::Vec3 from = tile ? tile->node()->Position() : node()->Position();
    // The landing point lies beachDist from the centre in the direction of the king tile, or of
    // the body itself if the tile is gone.
    engine::Vec3 land = center + Flat(from - center).Normalized() * Grid::beachDist;
    land.y = kWalkingHeight;
    land = PseudoNav::Clamp(land);

    const engine::Handle<KingUnitController> self(this);
    // Shared because begin writes the start point and step reads it, both after this function has
    // returned.
    auto start = std::make_shared<engine::Vec3>(node()->Position());
    BoardTween tween;
    tween.delay = engine::Random::Range(0.0f, kLandfallMaxDelay);
    tween.duration = kLandfallTime;
    tween.realTime = false;
    // A delayed leap starts from wherever the king stands by then.
    tween.begin = [self, start] {
        if (self) *start = self->node()->Position();
    };
    tween.step = [self, start, land](float t) {
        KingUnitController* king = self.Get();
        if (!king) return;
        // The sine is 0 at both ends and 1 halfway, so at t = 0.5 the king is kArcHeight above the
        // straight line.
        king->node()->SetPosition(engine::Vec3::Lerp(*start, land, t) +
                                  engine::Vec3::Up() * (kArcHeight * engine::Sin(kPi * t)));
        // Step does nothing until this is set, so the king cannot start walking in mid-leap.
        if (t >= 1) king->isOnLand = true;
    };
    StartTween(*scene(), this, std::move(tween));
}

void KingUnitController::Update() {
    if (!KingBattle::IsPlaying()) return;
    Step(engine::Time::deltaTime());
}

// The order of the tests is the priority of the states: leap, rage, attack, hunt. An attack cut
// short by rage keeps its remaining time, but ChillOutComplete clears the target, so it then runs
// out without a blow.
void KingUnitController::Step(float dt) {
    if (!isOnLand || isDead) return;
    if (jumpingToKing) {
        JumptToKing(dt);
        return;
    }
    if (isEnraged) {
        if (isEnragedSpin && !stopRotation) UpdateRageSpin(dt);
        return;
    }
    if (isAttacking) {
        // The blow lands when the timer ends, with no second reach check. The target is looked up
        // again through its handle, so one that is gone by then takes nothing.
        attackTime -= dt;
        if (attackTime > 0) return;
        isAttacking = false;
        // Blows on units grow with the wave: damage 10 deals 10 on wave 5 and 20 on wave 10. The
        // player's king takes a flat kingDamage.
        if (ITargetable* t = target.Get())
            t->Hit(t->IsKing() ? kingDamage : damage * static_cast<float>(WaveIdx()) / 5.0f, false);
        Play("Idle");
        // The blow may have ended the battle or this king.
        if (isDead || !node()) return;
    }
    // A target is kept while its handle is live, even if another comes nearer. canAttackKing stays
    // false until the plateau leap has ended.
    if (!target)
        target =
            TargetableRef(Targetables::GetClosestTargetable(false, true, node()->Position(), canAttackKing));
    ITargetable* t = target.Get();
    if (!t) {
        // Does nothing after the first leap, so a king without targets on the plateau simply
        // stands there.
        InitKingJump();
        return;
    }
    // The answer is for the position before this frame's step, so an attack starts a frame after
    // arrival at the earliest.
    if (MoveUnitInRange(t, dt)) {
        Play("Attack");
        isAttacking = true;
        attackTime = timeToAttack;
    }
}

bool KingUnitController::MoveUnitInRange(ITargetable* t, float dt) {
    const engine::Vec3 pos = node()->Position();
    const engine::Vec3 at = t->transform()->Position();
    const float d2 = (at - pos).SqrLength();
    const bool inRange = d2 < attackRange * attackRange;
    engine::Vec3 goal = at;
    // d2 is a squared distance, so the 2.0 below means about 1.41 units. With the default
    // attackRange of 2, a target out of reach is already beyond it.
    if (!inRange) {
        // Far from a unit it walks round the plateau rather than across it.
        if (d2 > 2.0f && !t->IsKing()) goal = PseudoNav::GetCirclePosToTarget(pos, at, engine::Vec3::Zero());
        node()->SetPosition(engine::Vec3::MoveTowards(pos, goal, moveSpeed * dt));
    }
    Face(goal);
    return inRange;
}

void KingUnitController::Face(engine::Vec3 goal) {
    const engine::Vec3 d = Flat(goal - node()->Position());
    // A near-zero direction gives no heading, so the old rotation stays.
    if (d.SqrLength() > 1e-8f) node()->SetRotation(engine::Quat::LookRotation(d));
}

void KingUnitController::InitKingJump() {
    if (hasJumpedToKing || !isOnLand) return;
    // Set at the start of the leap, while canAttackKing waits for its end. Nothing here clears it,
    // so a king leaps once.
    hasJumpedToKing = true;
    jumpingToKing = true;
    KingTile* king = Grid::GetKing();
    if (!king) king = KingTile::playerKingTile.Get();
    if (king) king->SeigeKing();
    const engine::Vec3 center = BoardCenter(scene());
    startJumpPos = node()->Position();
    // Moves a fixed distance towards the centre, not onto it: from 6 units away the king lands 3.5
    // from it.
    endJumpPos = startJumpPos + Flat(center - startJumpPos).Normalized() * kKingJumpDistance;
    endJumpPos.y = center.y;
    target = TargetableRef();
    kingJumpProgress = 0;
    isEnraged = false;
    isEnragedSpin = false;
    stopRotation = false;
}

void KingUnitController::JumptToKing(float dt) {
    // At 2 per second the leap takes about half a second.
    kingJumpProgress += kKingJumpSpeed * dt;
    // The lift ends with the leap: past 1 it would sink the king below its landing point for good.
    const float t = engine::Clamp01(kingJumpProgress);
    const engine::Vec3 p = engine::Vec3::Lerp(startJumpPos, endJumpPos, t) +
                           engine::Vec3::Up() * (kArcHeight * engine::Sin(kPi * t));
    // Within 0.1 units the king snaps to the landing point. At t = 1 the arc is back to about 0,
    // so even a very long frame ends the leap.
    if ((p - endJumpPos).SqrLength() < 0.01f) {
        node()->SetPosition(endJumpPos);
        jumpingToKing = false;
        canAttackKing = true;
        return;
    }
    node()->SetPosition(p);
}

void KingUnitController::Hit(float blow, bool /*didCrit*/) {
    if (isDead) return;
    // Damage beyond the current life is lost, not carried into the next one.
    health = std::max(health - blow, 0.0f);
    framework::FloatingTextService::Current().ShowText(
        {.text = FloatText(blow),
         .worldPosition = node()->Position() + engine::Vec3::Up(),
         .textColor = engine::Color::White(),
         .textSize = 1,
         .timeMult = 1.5f});
    // With maxHealth 100, three lives, two left and health 50, the bar shows (50 + 100) / 300 =
    // 0.5. An emptied life followed by a full one with one life fewer gives the same fraction, so
    // the refill below needs no bar update.
    if (HealthbarCanvas* bar = triggerBar.Get(); bar && maxHealth > 0 && startingLives > 0) {
        // All lives on one bar.
        bar->SetFillOnly((health + maxHealth * static_cast<float>(kingLives - 1)) /
                             (maxHealth * static_cast<float>(startingLives)),
                         false, false);
    }
    if (health > 0) return;
    if (kingLives > 1) {
        const ITargetable* t = target.Get();
        if (t && t->IsKing()) {
            // No rage while it besieges the king.
            kingLives -= 1;
            health = maxHealth;
        } else {
            // Takes the life and refills the health itself. A life lost during a rage starts the
            // rage anew.
            EnrageKing();
        }
        return;
    }
    // Detached first, so the body can play its death clip whatever becomes of the tile's node.
    node()->SetParent(nullptr);
    if (KingTile* tile = parentTile.Get()) tile->KillUnit();
    isDead = true;
    Play("Die");
    if (engine::Scene* s = scene()) {
        engine::Node* body = node();
        After(*this, kDeathRemoveDelay, [s, body] { s->Destroy(body); });
    }
}

void KingUnitController::EnrageKing() {
    isEnraged = true;
    isEnragedSpin = false;
    health = maxHealth;
    kingLives -= 1;
    stopRotation = false;
    Play("Enrage");
    if (engine::Node* a = anim.Get()) a->SetLocalRotation(engine::Quat::Identity());
    // If another life is lost during the roar, rage 2 begins; the delayed start of rage 1 then
    // finds 1 against 2 and does nothing, so the spin waits for the second roar to end.
    const int rage = ++rageCount_;
    After(*this, kEnrageWindUp, [this, rage] {
        if (isDead || !isEnraged || rage != rageCount_) return;
        isEnragedSpin = true;
        stopRotation = false;
        rageTime = kRageTime;
        rageRotation = 0;
        rageStartRotation = node()->Rotation();
    });
}

// By the live object, not the address: a unit made later where a fallen one lay is a new target.
float KingUnitController::StruckAt(ITargetable* t) const {
    for (const auto& [ref, at] : spinHitTargets)
        if (ref.Get() == t) return at;
    // So far below any angle that a target not yet struck passes the restrike test at once.
    return -1e9f;
}

// Keeps one entry per target, so the first match in StruckAt is also the latest strike.
void KingUnitController::Remember(ITargetable* t) {
    for (auto& [ref, at] : spinHitTargets) {
        if (ref.Get() == t) {
            at = rageRotation;
            return;
        }
    }
    spinHitTargets.emplace_back(TargetableRef(t), rageRotation);
}

void KingUnitController::UpdateRageSpin(float dt) {
    rageTime -= dt;
    // Full speed holds until 4 seconds are left; at 2 seconds it is half, 500 degrees per second.
    // The clamp also stops the king turning backwards once rageTime drops below 0.
    rageRotation += dt * kRageSpinSpeed * engine::Clamp01(rageTime / kRageSlowDown);
    // Rebuilt from the start rotation and the total angle, so rounding errors do not pile up from
    // frame to frame.
    node()->SetRotation(engine::Quat::AngleAxis(rageRotation, engine::Vec3::Up()) * rageStartRotation);
    const engine::Vec3 pos = node()->Position();
    const engine::Vec3 forward = node()->Forward();
    // A strike may kill a target, which leaves the registry: walk a copy.
    const TargetableList targets = Targetables::playerTargetables;
    for (const TargetableRef& ref : targets) {
        ITargetable* t = ref.Get();
        if (!t || !t->transform()) continue;
        const engine::Vec3 to = t->transform()->Position() - pos;
        if (to.SqrLength() >= attackRange * attackRange) continue;
        // A dot product of 0.95 is about 18 degrees to either side.
        if (engine::Vec3::Dot(to.Normalized(), forward) <= kSpinFront) continue;
        // rageRotation is not wrapped at 360. The front spans about 36 degrees, less than the 45
        // needed, so a target standing still is struck once per turn.
        if (rageRotation - StruckAt(t) < kSpinRestrikeAngle) continue;
        // On wave 5, damage 10 gives 10 × 0.2 × 5 / 3 = 3.33, rounded to 3. A kingDamage of 10
        // gives 2.5, which rounds to the even 2.
        const float blow = t->IsKing() ? std::nearbyint(kingDamage * 0.25f)
                                       : std::nearbyint(damage * 0.2f * static_cast<float>(WaveIdx()) / 3.0f);
        // Noted before the blow, since Hit may destroy the target.
        Remember(t);
        t->Hit(blow, false);
        if (isDead || !node()) return;
    }
    if (rageTime <= 0) ChillOut();
}

void KingUnitController::ChillOut() {
    // The next spin counts from 0 again, so the angles of this one would mean nothing to it.
    spinHitTargets.clear();
    // Keeps Step from spinning, and so from calling this again, while the calm-down wait runs.
    stopRotation = true;
    Play("Idle");
    const int rage = rageCount_;
    // A rage begun during the wait raises the count, and this older calm-down then leaves it
    // alone.
    After(*this, kChillOutDelay, [this, rage] {
        if (rage == rageCount_) ChillOutComplete();
    });
}

void KingUnitController::ChillOutComplete() {
    // Dropping the target makes the hunt resume with a fresh search from where the king now
    // stands.
    target = TargetableRef();
    isEnraged = false;
    isEnragedSpin = false;
    stopRotation = false;
}

void KingUnitController::Play(const char* state) {
    KingBattle::PlayState(anim.Get(), state);
}

void KingUnitValues::Read(engine::AssetReader& r) {
    r.Field("maxHealth", maxHealth);
    r.Field("moveSpeed", moveSpeed, kSpeed);
    r.Field("attackRange", attackRange, kDistance);
    r.Field("damage", damage, kDamage);
    r.Field("kingDamage", kingDamage, kDamage);
    r.Field("timeToAttack", timeToAttack, kInterval);
    r.Optional("startingLives", startingLives);
    if (r.Ok() && maxHealth <= 0) r.Fail("maxHealth", "must be above 0");
    if (r.Ok() && startingLives < 1) r.Fail("startingLives", "must be at least 1");
    // Read a second time, now against its range. The first read takes the bare number so that 0 or
    // less fails with its own message; startingLives goes the same way.
    if (r.Ok()) r.Field("maxHealth", maxHealth, kHealth);
    if (r.Ok()) r.Optional("startingLives", startingLives, kLives);
}

KingUnitController* BuildKingUnit(engine::Scene& scene, engine::Node* parent, const KingUnitValues& values) {
    // Opened before any node is made: the bar's Build must run inside it, and the bar's own
    // creation step has to come after the values set here.
    engine::Scene::BuildScope build(scene);
    engine::Node* root = scene.CreateNode("KingUnit", parent);
    auto* king = root->AddComponent<KingUnitController>();
    king->maxHealth = values.maxHealth;
    // A starting value only; Init sets health and kingLives again once the wave is known.
    king->health = values.maxHealth;
    king->moveSpeed = values.moveSpeed;
    king->attackRange = values.attackRange;
    king->damage = values.damage;
    king->kingDamage = values.kingDamage;
    king->timeToAttack = values.timeToAttack;
    king->startingLives = values.startingLives;
    king->kingLives = values.startingLives;
    king->anim = scene.CreateNode("Model", root);
    engine::MeshRenderer* figure = models::ModelLibrary::Instance().AttachFigure(
        *king->anim.Get(), models::UnitKind::KingUnit, models::Side::Opponent, "KingUnit");
    // Without a figure the king is still built, only with no poses attached.
    if (figure) KingUnitPoses::Attach(*king->anim.Get(), *king, *figure);
    king->triggerBar =
        HealthbarCanvas::Build(scene, root, HealthbarCanvas::Kind::Life, root, kKingUnitBarHeight);
    return king;
}

void RegisterKingUnitTemplates(engine::TemplateLibrary& library) {
    // The template's name goes unused in the builder, so king templates differ by their values
    // alone.
    RegisterValueTemplates<KingUnitValues>(
        library, TemplatesStartingWith(kKingUnitPrefix), "king unit",
        [](engine::Scene& scene, engine::Node* parent, const std::string&, const KingUnitValues& values) {
            return BuildKingUnit(scene, parent, values);
        });
}

}  // namespace game
