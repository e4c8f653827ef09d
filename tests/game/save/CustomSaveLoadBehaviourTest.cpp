/*
 * Checks that OnValueChanged keeps both names in step: a saveName not yet set takes the node's
 * name, while a changed saveName renames the node.
 */
#include <gtest/gtest.h>

#include "game/save/CustomSaveLoadBehaviour.h"
#include "support/TestWorld.h"

using game::CustomSaveLoadBehaviour;

TEST(CustomSaveLoadBehaviourTest, TheSaveNameAndTheNodeNameAlwaysAgree) {
    TestWorld world;
    engine::Node* node = world.scene.CreateNode("Chest");
    auto* saveable = node->AddComponent<CustomSaveLoadBehaviour>();
    saveable->OnValueChanged();
    EXPECT_EQ(saveable->saveName, "Chest");
    saveable->saveName = "Chest_North";
    saveable->OnValueChanged();
    EXPECT_EQ(node->Name(), "Chest_North");
    EXPECT_FALSE(saveable->IsPrefab());
}
