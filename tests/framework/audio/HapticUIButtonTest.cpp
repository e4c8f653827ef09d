/*
 * Sends pointer input to a widget carrying HapticUIButton and reads the recording haptics service:
 * a tap on it plays its preset once, while a tap beside it or a press released elsewhere adds
 * nothing.
 */
#include <vector>

#include "engine/ui/UiFixture.h"
#include "framework/audio/HapticUIButton.h"
#include "framework/services/Recordings.h"

using namespace framework;

TEST_F(UiTest, HapticButtonVibratesOnATapOfItsWidget) {
    ClearRecordings();
    engine::Node* widget = Panel("Play", nullptr, {100, 100}, {200, 80})->node();
    widget->AddComponent<HapticUIButton>()->preset = HapticPreset::RigidImpact;
    Tap({150, 120});
    Tap({20, 20});  // beside it
    EXPECT_EQ(Haptics::Recording().Played(), std::vector<HapticPreset>{HapticPreset::RigidImpact});
    // A press that ends elsewhere is no tap.
    Down({150, 120});
    Up({600, 600});
    EXPECT_EQ(Haptics::Recording().Played().size(), 1u);
}
