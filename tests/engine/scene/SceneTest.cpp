#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "support/TestWorld.h"

using namespace engine;

TEST(Scene, CreatedNodesAreRootsInCreationOrder) {
    TestWorld world;
    Node* a = world.scene.CreateNode("A");
    Node* b = world.scene.CreateNode("B");
    world.scene.CreateNode("Child", a);
    ASSERT_EQ(world.scene.Roots().size(), 2u);
    EXPECT_EQ(world.scene.Roots()[0], a);
    EXPECT_EQ(world.scene.Roots()[1], b);
    EXPECT_EQ(Scene::Current(), &world.scene);
}
