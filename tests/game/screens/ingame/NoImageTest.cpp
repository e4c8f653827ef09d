/*
 * Puts a 200 by 200 NoImage on a canvas, lays it out, and checks both what the canvas draws and
 * what a raycast finds.
 */
#include <gtest/gtest.h>

#include "engine/render/CanvasDrawList.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/ingame/NoImage.h"
#include "support/TestWorld.h"

// A hit area: the canvas draws nothing for it, yet a touch on it lands on it.
TEST(NoImage, TakesTouchesWithoutDrawing) {
    TestWorld world;
    engine::Screen::Set(720, 1280);
    engine::Node* root = world.scene.CreateNode("Canvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    engine::Node* area = world.scene.CreateNode("HitArea", root);
    area->AddComponent<engine::RectTransform>()->sizeDelta = {200, 200};
    area->AddComponent<game::NoImage>();
    engine::CanvasDrawList list;
    canvas->UpdateLayout();
    canvas->Draw(list);
    EXPECT_TRUE(list.Empty());
    // The point (360, 640) is the middle of a 720 by 1280 canvas, inside the area; (10, 10) near
    // the corner lies outside and hits nothing.
    EXPECT_EQ(canvas->Raycast(canvas->CanvasToScreenPoint({360, 640})), area);
    EXPECT_EQ(canvas->Raycast(canvas->CanvasToScreenPoint({10, 10})), nullptr);
}
