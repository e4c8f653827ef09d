#pragma once
// The browser front end: the game in the page's canvas, built by the same composition as the
// desktop's, one frame per animation frame of the browser. The page hidden pauses the game (time
// scale 0, sound suspended); shown again, it goes on where it was.
#include <memory>
#include <optional>

#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "game/audio/GameAudio.h"
#include "platform/desktop/GlRenderBackend.h"
#include "platform/web/ConsoleAnalytics.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebHaptics.h"
#include "platform/web/WebInput.h"

namespace platform::web {

class WebGame {
public:
    WebGame() : loop_(scene_), input_(canvas_) {}

    // Opens the canvas, installs the backends and builds the game; false when WebGL2 is missing.
    bool Start();
    void Frame();
    void SetVisible(bool visible);

    engine::Scene& Scene() { return scene_; }
    const WebCanvas& Canvas() const { return canvas_; }
    // The one game of the page, once started.
    static WebGame* Current();

private:
    engine::Scene scene_;
    engine::FrameLoop loop_;
    WebCanvas canvas_;
    WebInput input_;
    GlRenderBackend backend_;
    WebAudio audio_;
    WebHaptics haptics_;
    ConsoleAnalytics analytics_;
    std::optional<game::FeedbackServices> services_;
    double lastMs_ = 0;
    bool hidden_ = false;
    bool drawn_ = false;
    float scaleBeforeHidden_ = 1;
};

}  // namespace platform::web
