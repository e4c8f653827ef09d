/*
 * Points the process-wide resource folder at the source tree's data while the world lives, then
 * restores the previous folder.
 */
#pragma once
// A test world with the shipped "FeedbackManager" template registered.
#include <filesystem>

#include "engine/resources/Resources.h"
#include "framework/feedback/FeedbackManager.h"
#include "support/TestWorld.h"

class FeedbackTestWorld : public TestWorld {
public:
    FeedbackTestWorld() : previous_(engine::Resources::DataFolder()) {
        // Must precede the registration below, so that it runs with the source tree's data folder
        // in place.
        engine::Resources::SetDataFolder(std::filesystem::path(SPINWARD_SOURCE_DIR) / "data");
        framework::FeedbackManager::RegisterTemplate(scene.Templates());
    }
    ~FeedbackTestWorld() { engine::Resources::SetDataFolder(previous_); }

private:
    std::filesystem::path previous_;
};
