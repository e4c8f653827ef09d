// What the page's browser test reads (tests/web): the game's state as one JSON text, and where a
// finger would drag a card of the hand to build a tile, in CSS pixels of the canvas. It only
// looks: the test's own touch events do the playing.
#include <emscripten/emscripten.h>

#include <string>

#include "engine/core/Json.h"
#include "engine/time/Time.h"
#include "game/save/PlayerData.h"
#include "game/sim/BotEyes.h"
#include "game/sim/BotStrategy.h"
#include "platform/web/WebGame.h"

namespace {

engine::Json CssPoint(const platform::web::WebCanvas& canvas, engine::Vec2 screen) {
    const engine::Vec2 css = canvas.ToCss(screen);
    return engine::Json::array({css.x, css.y});
}

// The hand's best card and its best cell, as the bot would choose them: the cell's own point (where
// a mouse drops the card) and the point below it a finger drops it from.
engine::Json Drag(const game::sim::BotEyes& eyes, const platform::web::WebCanvas& canvas) {
    const std::vector<game::sim::CardView> hand = eyes.Cards("CardSelect");
    const std::vector<game::sim::CellView> board = eyes.Board();
    for (const game::sim::CardView& card : hand) {
        std::vector<game::sim::CellView> reachable = board;
        engine::Vec2 lift;
        for (game::sim::CellView& c : reachable)
            c.onScreen = c.onScreen && game::sim::BotEyes::DropPoint(c.screen, lift);
        const game::sim::Placement p = game::sim::BotStrategy::Place(card.card, reachable);
        if (p.cell < 0) continue;
        game::sim::BotEyes::DropPoint(board[static_cast<size_t>(p.cell)].screen, lift);
        return {{"card", card.card.cardId.name},
                {"cell", p.cell},
                {"from", CssPoint(canvas, card.screen)},
                {"at", CssPoint(canvas, board[static_cast<size_t>(p.cell)].screen)},
                {"to", CssPoint(canvas, lift)}};
    }
    return nullptr;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* spinward_test_state() {
    static std::string text;
    platform::web::WebGame* game = platform::web::WebGame::Current();
    if (!game) return "{}";
    const game::sim::BotEyes eyes(game->Scene());
    const std::vector<game::sim::CellView> board = eyes.Board();
    engine::Json built = engine::Json::array();
    for (size_t i = 0; i < board.size(); ++i)
        if (!board[i].card.empty()) built.push_back(i);
    const engine::Json state = {{"frame", engine::Time::frameCount()},
                                {"time", engine::Time::time()},
                                {"timeScale", engine::Time::timeScale()},
                                {"tiles", built.size()},
                                {"built", built},
                                {"level", game::PlayerData::Levels::SelectedLevelIdx.value()},
                                {"firstStart", game::PlayerData::Levels::IsFirstTimeStarting.value()},
                                {"drag", Drag(eyes, game->Canvas())}};
    text = engine::ToJsonText(state);
    return text.c_str();
}
