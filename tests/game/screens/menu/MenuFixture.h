#pragma once
// The game's canvas with every registered screen on a fresh save, sounds recorded (looping ones
// get a real pool member, so a test sees whether a loop still plays), and taps at the screen
// point of a widget through the event system, as a player's finger would.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/AudioSourceCtrl.h"
#include "framework/services/Sounds.h"
#include "framework/ui/CanvasControllerBase.h"
#include "game/flow/FlowHooks.h"
#include "game/flow/GameManager.h"
#include "game/save/PersistentData.h"
#include "game/ui/GameCanvas.h"
#include "support/TestWorld.h"

// A loop that plays until stopped, whatever the audio device.
class EndlessLoop : public framework::AudioSourceCtrl {
public:
    void Update() override {}
};

class LoopingSounds : public framework::RecordingSounds {
public:
    explicit LoopingSounds(engine::Scene& scene) : scene_(scene) {}
    framework::AudioSourceCtrl* PlayLooping(std::string_view clipName, float volume, float pitch) override {
        RecordingSounds::PlayLooping(clipName, volume, pitch);
        return scene_.CreateNode("Loop")->AddComponent<EndlessLoop>();
    }
    // Loops started and not stopped since.
    int Playing() const {
        int n = 0;
        for (engine::Node* r : scene_.Roots())
            if (r->Name() == "Loop" && r->ActiveSelf()) ++n;
        return n;
    }

private:
    engine::Scene& scene_;
};

class MenuTest : public ::testing::Test {
protected:
    MenuTest() {
        engine::Screen::Set(720, 1280);
        game::FlowHooks::Reset();
        framework::CanvasControllerCore::ResetStatics();
        game::PersistentDataBase::ForgetAllCachedValues();
        game::GameManager::reachedNewLeaderboardDivision = false;
        framework::Sounds::SetCurrent(&sounds);
        game::RegisterGameScreens();
        controller = game::GameCanvas::Build(world.scene);
        events = world.scene.FindComponent<engine::EventSystem>(true);
    }
    ~MenuTest() override {
        framework::Sounds::SetCurrent(nullptr);
        game::GameScreens::Clear();
    }

    template <typename R>
    R* Open(game::CanvasPanels p) {
        game::CanvasController::Open(p);
        return game::CanvasController::GetPanel<R>();
    }
    template <typename R>
    R* Open(game::CanvasOverlays o) {
        game::CanvasController::Open(o);
        return game::CanvasController::GetOverlay<R>();
    }
    bool IsOpen(game::CanvasPanels p) const { return controller->panels[static_cast<int>(p)]->ActiveSelf(); }
    bool IsOpen(game::CanvasPopups p) const { return controller->popups[static_cast<int>(p)]->ActiveSelf(); }
    bool IsOpen(game::CanvasOverlays o) const {
        return controller->overlays[static_cast<int>(o)]->ActiveSelf();
    }

    // A finger down and up on the centre of the widget's rectangle.
    void Tap(const engine::Component* widget) {
        ASSERT_NE(widget, nullptr);
        const auto* rect = widget->node()->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const engine::Vec2 p = controller->canvas->CanvasToScreenPoint(rect->CanvasRect().Center());
        events->ProcessPointer({engine::PointerEvent::Type::Down, 0, p});
        events->ProcessPointer({engine::PointerEvent::Type::Up, 0, p});
    }

    TestWorld world;
    LoopingSounds sounds{world.scene};
    game::CanvasController* controller = nullptr;
    engine::EventSystem* events = nullptr;
};
