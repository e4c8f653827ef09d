/*
 * Turns the two battle reports into named events with their fields and hands each to the current
 * sink.
 */
#include "game/analytics/Analytics.h"

namespace game {

void Analytics::BattleStarted(int level) {
    Current().Log({kBattleStarted, {{"level", level}}});
}

void Analytics::BattleFinished(bool won, int score) {
    Current().Log({kBattleFinished, {{"result", won ? "win" : "loss"}, {"score", score}}});
}

}  // namespace game
