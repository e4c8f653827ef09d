#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"

namespace {

TEST_F(UiTest, CanvasesDrawEachFrameAndTheHigherSortingOrderIsInFront) {
    engine::NullRenderBackend backend;
    auto& rs = world.scene.System<engine::RenderSystem>();
    rs.SetBackend(&backend);
    auto* low = Panel("Low", nullptr, {0, 0}, {100, 100});
    auto* topNode = world.scene.CreateNode("Top");
    auto* top = topNode->AddComponent<engine::Canvas>();
    top->sortingOrder = 1;
    auto* high = Panel("High", topNode, {0, 0}, {100, 100});
    // Enabled first, but drawn and hit after the sorted one.
    canvas->sortingOrder = 0;
    EXPECT_EQ(events->Raycast({50, 50}), high->node());
    top->sortingOrder = -1;
    EXPECT_EQ(events->Raycast({50, 50}), low->node());

    world.StepFrames(1);
    EXPECT_EQ(backend.LastFrame().canvasTriangles, 4);
    // A destroyed canvas stops drawing; with none left the render system draws no UI.
    world.scene.DestroyNow(topNode);
    world.StepFrames(1);
    EXPECT_EQ(backend.LastFrame().canvasTriangles, 2);
    world.scene.DestroyNow(canvasNode);
    world.StepFrames(1);
    EXPECT_EQ(backend.LastFrame().canvasTriangles, 0);
    EXPECT_EQ(rs.onCanvas.Count(), 0);
    rs.SetBackend(nullptr);
}

}  // namespace
