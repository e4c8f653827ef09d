/*
 * Turns the live target counts of both armies into one share and eases the fills and the marker
 * toward it while the game is playing. Update counts the targets, asks Target for the player's
 * share and limits each fill's change to smoothingSpeed times the frame's time. Target also raises
 * the stored maxima, so a call affects later results until OnGameResumed clears them.
 */
#include "game/screens/ingame/BattleProgressBar.h"

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/Targetables.h"
#include "game/flow/GameManager.h"

namespace game {
namespace {

// Stops at the goal instead of passing it: from 0.5 toward 0.52 with a step of 0.04 gives 0.52.
float MoveTowards(float from, float to, float step) {
    if (to > from) return from + step < to ? from + step : to;
    return from - step > to ? from - step : to;
}

int Live(const TargetableList& list) {
    int n = 0;
    // Entries whose reference tests false are not counted, so the result can be smaller than the
    // list.
    for (const TargetableRef& t : list) n += t ? 1 : 0;
    return n;
}

}  // namespace

float BattleProgressBar::Width() const {
    const auto* rect = node()->GetComponent<engine::RectTransform>();
    return rect ? rect->LocalRect().width : 0;
}

void BattleProgressBar::OnEnable() {
    OnGameResumed();
}

void BattleProgressBar::OnGameResumed() {
    maxPlayerUnits = 0;
    maxEnemyUnits = 0;
    if (engine::Image* p = playerFill.Get()) p->fillAmount = 0.5f;
    if (engine::Image* e = enemyFill.Get()) e->fillAmount = 0.5f;
    if (engine::RectTransform* icon = battleIcon.Get()) icon->anchoredPosition.x = Width() * 0.5f;
}

float BattleProgressBar::Target(int playerUnits, int enemyUnits) {
    if (playerUnits > maxPlayerUnits) maxPlayerUnits = playerUnits;
    if (enemyUnits > maxEnemyUnits) maxEnemyUnits = enemyUnits;
    const float a =
        maxPlayerUnits == 0 ? 1.0f : static_cast<float>(playerUnits) / static_cast<float>(maxPlayerUnits);
    const float b =
        maxEnemyUnits == 0 ? 1.0f : static_cast<float>(enemyUnits) / static_cast<float>(maxEnemyUnits);
    // With 6 of 10 against 9 of 10 the shares are 0.6 and 0.9, giving 0.6 / 1.5 = 0.4. A side not
    // seen yet counts as full, and two wiped-out sides give 0.5 instead of dividing by zero.
    return a + b == 0 ? 0.5f : a / (a + b);
}

void BattleProgressBar::Update() {
    if (!GameManager::IsPlaying()) return;
    const float target = Target(Live(Targetables::playerTargetables), Live(Targetables::enemyTargetables));
    const float step = smoothingSpeed * engine::Time::deltaTime();
    float playerShare = 0.5f;
    if (engine::Image* p = playerFill.Get()) {
        p->fillAmount = MoveTowards(p->fillAmount, target, step);
        playerShare = p->fillAmount;
    }
    if (engine::Image* e = enemyFill.Get()) e->fillAmount = MoveTowards(e->fillAmount, 1 - target, step);
    if (engine::RectTransform* icon = battleIcon.Get())
        icon->anchoredPosition.x = Width() * MoveTowards(playerShare, target, step);
}

}  // namespace game
