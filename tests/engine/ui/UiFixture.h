/*
 * Sets up the scene the UI tests share and wraps the steps they repeat. The widget helpers build
 * on one another: a rectangle gets an image, and the image's node gets a button, so each result
 * can be the parent of the next through its node. The pointer helpers all pass through one
 * conversion from canvas to screen points, so tests keep using canvas coordinates after changing
 * the screen size.
 */
#pragma once
// A canvas at the reference resolution on a fresh world, with helpers to build widgets and to
// press the event system at canvas points.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        engine::Screen::Set(720, 1280);
        canvasNode = world.scene.CreateNode("Canvas");
        canvas = canvasNode->AddComponent<engine::Canvas>();
        events = world.scene.CreateNode("EventSystem")->AddComponent<engine::EventSystem>();
    }
    // The screen size is static and outlives the test, so whatever a test has set is put back to
    // the default here.
    ~UiTest() override { engine::Screen::Set(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight); }

    // A rectangle of `size` whose bottom-left corner sits at `min` of its parent's rectangle.
    engine::RectTransform* Rect(const std::string& name, engine::Node* parent, engine::Vec2 min,
                                engine::Vec2 size) {
        // A null parent means the canvas itself.
        engine::Node* n = world.scene.CreateNode(name, parent ? parent : canvasNode);
        auto* r = n->AddComponent<engine::RectTransform>();
        // With both anchors on the parent's lower left corner the anchor span is zero, so
        // sizeDelta is the size itself. The zero pivot makes the position that of the corner.
        r->anchorMin = r->anchorMax = {0, 0};
        r->pivot = {0, 0};
        r->anchoredPosition = min;
        r->sizeDelta = size;
        return r;
    }
    engine::Image* Panel(const std::string& name, engine::Node* parent, engine::Vec2 min, engine::Vec2 size) {
        return Rect(name, parent, min, size)->node()->AddComponent<engine::Image>();
    }
    engine::Button* AddButton(const std::string& name, engine::Node* parent, engine::Vec2 min,
                              engine::Vec2 size, int* clicks) {
        engine::Node* n = Panel(name, parent, min, size)->node();
        auto* b = n->AddComponent<engine::Button>();
        // The counter is held by pointer, so it must outlive the last click on the button.
        b->onClick.Add([clicks] { ++*clicks; });
        return b;
    }

    // Canvas points become screen points through the canvas scale.
    void Pointer(engine::PointerEvent::Type type, engine::Vec2 canvasPoint, int id = 0) {
        events->ProcessPointer({type, id, canvas->CanvasToScreenPoint(canvasPoint)});
    }
    void Down(engine::Vec2 p) { Pointer(engine::PointerEvent::Type::Down, p); }
    void Move(engine::Vec2 p) { Pointer(engine::PointerEvent::Type::Move, p); }
    void Up(engine::Vec2 p) { Pointer(engine::PointerEvent::Type::Up, p); }
    void Tap(engine::Vec2 p) {
        Down(p);
        Up(p);
    }

    TestWorld world;
    engine::Node* canvasNode = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
};
