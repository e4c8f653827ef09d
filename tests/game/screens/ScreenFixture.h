/*
 * Sets up one test's game: it resets what the game keeps in statics, registers the screens and
 * builds the canvas in the scene of a test world, then finds the event system and root canvas
 * there. Tests open screens through the controller, or tap a widget and let the event system carry
 * the press to it. The statics outlive a test, so TearDown clears them again.
 */
#pragma once
// The game's canvas with every registered screen on a fresh world and the shipped content, and
// taps at the centre of a widget, as the bot gives them: pointer events at screen points.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/Recordings.h"
#include "framework/ui/CanvasControllerBase.h"
#include "game/content/ContentCheck.h"
#include "game/flow/FlowHooks.h"
#include "game/flow/GameManager.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveLocation.h"
#include "game/ui/CanvasController.h"
#include "game/ui/GameCanvas.h"
#include "support/TestWorld.h"

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Set(720, 1280);
        engine::Resources::SetDataFolder(std::filesystem::path(SPINWARD_SOURCE_DIR) / "data");
        game::ForgetContent();
        game::UseStore(world.store);
        framework::ClearRecordings();
        game::GameManager::ResetStatics();
        game::GameScreens::Clear();
        game::RegisterGameScreens();
        // Build follows the registration, because the canvas is made from the registered screens.
        controller = game::GameCanvas::Build(world.scene);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use the
        // controller unchecked.
        ASSERT_NE(controller, nullptr);
        events = world.scene.FindComponent<engine::EventSystem>(true);
        canvas = world.scene.FindComponent<engine::Canvas>(true);
    }
    void TearDown() override {
        game::GameScreens::Clear();
        game::FlowHooks::Reset();
        game::GameManager::ResetStatics();
        engine::Screen::Set(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }

    // A press and release at the centre of the node's rectangle.
    void Tap(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Rect r = node->GetComponent<engine::RectTransform>()->CanvasRect();
        // A rectangle at (100, 200) of 80 by 40 is tapped at (140, 220) in canvas units, then
        // converted to screen units.
        const engine::Vec2 at = canvas->CanvasToScreenPoint({r.x + r.width / 2, r.y + r.height / 2});
        events->ProcessPointer({engine::PointerEvent::Type::Down, 0, at});
        events->ProcessPointer({engine::PointerEvent::Type::Up, 0, at});
    }
    template <typename C>
    void Tap(const C* widget) {
        ASSERT_NE(widget, nullptr);
        Tap(widget->node());
    }

    TestWorld world;
    // These three point into the world's scene and are not owned here.
    game::CanvasController* controller = nullptr;
    engine::EventSystem* events = nullptr;
    engine::Canvas* canvas = nullptr;
};
