#include "platform/web/WebSim.h"

#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/storage/MemoryStore.h"
#include "game/audio/GameAudio.h"
#include "game/content/KingAssets.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveLocation.h"
#include "game/sim/BotHands.h"
#include "game/sim/SimReport.h"
#include "game/sim/SimSession.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebInput.h"

extern "C" {
int spinward_can_touch();
void spinward_dispatch_touch(const char* name, int nameSize, int id, int x, int y);
}

namespace platform::web {
namespace {

using engine::PointerEvent;

std::string_view TouchEventName(PointerEvent::Type type) {
    switch (type) {
        case PointerEvent::Type::Down:
            return "touchstart";
        case PointerEvent::Type::Move:
            return "touchmove";
        case PointerEvent::Type::Up:
            return "touchend";
        case PointerEvent::Type::Cancel:
            break;
    }
    return "touchcancel";
}

// The bot's finger on the page: every touch it makes is a browser touch event on the canvas, which
// the page's own listeners turn into the engine's input, as they do a person's finger. The canvas
// is the sim's screen, one CSS pixel a screen pixel; the browser gives touches in whole CSS pixels.
class BrowserFinger {
public:
    BrowserFinger() : input_(canvas_) {
        canvas_.Size(engine::Screen::width(), engine::Screen::height());
        input_.Listen();
        game::sim::BotHands::SetTouchScreen([this](const PointerEvent& e) { Touch(e); });
    }
    ~BrowserFinger() {
        game::sim::BotHands::SetTouchScreen({});
        emscripten_html5_remove_all_event_listeners();
    }
    BrowserFinger(const BrowserFinger&) = delete;
    BrowserFinger& operator=(const BrowserFinger&) = delete;

private:
    void Touch(const PointerEvent& e) const {
        const engine::Vec2 css = canvas_.ToCss(e.position);
        const std::string_view name = TouchEventName(e.type);
        spinward_dispatch_touch(name.data(), static_cast<int>(name.size()), e.id,
                                static_cast<int>(std::lround(css.x)), static_cast<int>(std::lround(css.y)));
    }

    WebCanvas canvas_;
    WebInput input_;
};

}  // namespace

void RunSim(uint64_t seed, int level) {
    if (!spinward_can_touch()) {
        std::printf("spinward sim: this browser makes no touch events, and the bot plays by touch\n");
        return;
    }
    engine::Resources::SetDataFolder("/data");
    engine::Random::Seed(seed);
    game::UseStore(std::make_shared<engine::MemoryStore>());
    // A fresh save owns the catalogue's first king, as one opened by the game does.
    const game::KingAssets* kings = game::KingAssets::Instance();
    if (kings && !kings->kingAssets.empty() && kings->kingAssets.front())
        game::PlayerData::Cards::SetFirstKing(kings->kingAssets.front()->name);
    if (level > 0) game::PlayerData::Levels::SelectedLevelIdx.value(level - 1);
    engine::Log::SetVerbose(false);
    game::UseFeedbackServices();
    game::sim::SimSession session(seed);
    const BrowserFinger finger;
    if (!session.Start()) {
        std::printf("spinward sim: the game did not start\n");
        return;
    }
    game::sim::BattleRecord record = session.PlayBattle();
    record.seed = seed;
    std::printf("spinward sim %s\n", game::sim::SimReport::Line(record).c_str());
    std::fflush(stdout);
}

}  // namespace platform::web
