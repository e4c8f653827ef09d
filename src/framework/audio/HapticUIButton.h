#pragma once
// Makes a button vibrate when tapped: the UI's click on this node plays the preset. The
// vibration setting is not consulted.
#include "engine/scene/Component.h"
#include "framework/services/Haptics.h"

namespace framework {

class HapticUIButton : public engine::Component {
public:
    HapticPreset preset = HapticPreset::Selection;

    // The pointer click on the widget of this node.
    void OnPointerClick() { Haptics::Current().Play(preset); }
};

}  // namespace framework
