#include "platform/web/WebGame.h"

#include <emscripten/emscripten.h>

#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/storage/BrowserStore.h"
#include "engine/time/Time.h"
#include "game/analytics/Analytics.h"
#include "game/audio/GameAudio.h"
#include "game/flow/GameStartup.h"

extern "C" {
void spinward_notice(const char* text, int size);
void spinward_listen_visibility();
void spinward_first_frame();
}

namespace platform::web {
namespace {

WebGame* current = nullptr;

// Once per page: the game goes on, and the player knows its progress will be gone on reload.
void SayProgressIsNotKept() {
    const std::string text = "Progress will not be kept: this browser does not let the game store it.";
    spinward_notice(text.data(), static_cast<int>(text.size()));
}

}  // namespace

WebGame* WebGame::Current() {
    return current;
}

bool WebGame::Start() {
    if (!canvas_.Open() || !backend_.Init()) return false;
    current = this;
    engine::Screen::Set(canvas_.Width(), canvas_.Height(), canvas_.PixelScale());
    engine::Input::Install(scene_);
    scene_.System<engine::RenderSystem>().SetBackend(&backend_);
    // The content ships inside the page's preloaded file system.
    engine::Resources::SetDataFolder("/data");
    // The browser's backends (sound after the first frame), then the game as every front end
    // builds it.
    engine::BrowserStore::onRefused = SayProgressIsNotKept;
    game::OpenGameSave({});
    // The page's analytics go to the console, in place of the file a native save keeps beside it.
    game::Analytics::SetCurrent(&analytics_);
    services_.emplace(&haptics_);
    if (!game::BuildPlayableGame(scene_))
        engine::Log::Error("The game did not start: its content lacks the manager");
    input_.Listen();
    spinward_listen_visibility();
    lastMs_ = emscripten_get_now();
    return true;
}

void WebGame::Frame() {
    if (canvas_.Fit()) engine::Screen::Set(canvas_.Width(), canvas_.Height(), canvas_.PixelScale());
    const double now = emscripten_get_now();
    const float dt = static_cast<float>((now - lastMs_) / 1000.0);
    lastMs_ = now;
    loop_.Step(dt);
    if (drawn_) return;
    drawn_ = true;
    spinward_first_frame();
    // Making the browser's audio context takes long, and it stays silent until the first touch
    // anyway: the game shows first, on the null device, which keeps the sounds' time meanwhile.
    if (audio_.Open()) engine::AudioDevice::SetCurrent(&audio_);
}

void WebGame::SetVisible(bool visible) {
    if (visible == !hidden_) return;
    hidden_ = !visible;
    audio_.Suspend(hidden_);
    if (hidden_) {
        scaleBeforeHidden_ = engine::Time::timeScale();
        engine::Time::SetTimeScale(0);
        return;
    }
    engine::Time::SetTimeScale(scaleBeforeHidden_);
    // The hidden time is not the game's: the next frame's delta starts now.
    lastMs_ = emscripten_get_now();
}

}  // namespace platform::web

extern "C" EMSCRIPTEN_KEEPALIVE void spinward_visibility(int visible) {
    if (platform::web::WebGame* game = platform::web::WebGame::Current()) game->SetVisible(visible != 0);
}
