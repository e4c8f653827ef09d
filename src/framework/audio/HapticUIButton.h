#pragma once
// Makes a button vibrate when tapped: a click on this node's widget plays the preset. The
// vibration setting is not consulted.
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "framework/services/Haptics.h"

namespace framework {

class HapticUIButton : public engine::Component, public engine::IPointerClickHandler {
public:
    HapticPreset preset = HapticPreset::Selection;

    void OnPointerClick(engine::PointerEventData&) override { Haptics::Current().Play(preset); }
};

}  // namespace framework
