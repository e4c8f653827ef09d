#pragma once
// A press area: raises onClick when the pointer goes down and up over it, while it and every
// group above are interactable. Needs a Graphic on its node or below to be hit.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    bool interactable = true;
    Event<> onClick;

    bool IsInteractable() const;
    // While a press that began on this button lasts.
    bool Pressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

private:
    bool pressed_ = false;
};

}  // namespace engine
