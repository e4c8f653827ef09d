#pragma once
// Makes an offered card tappable: releasing the pointer that went down on it picks the card.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/EventHandlers.h"

namespace game {

class CardElement;

class CardElementTap : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
public:
    static constexpr const char* kTapSound = "CardFlip";

    engine::Handle<CardElement> cardElement;

    void Awake() override;
    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData& e) override;
};

}  // namespace game
