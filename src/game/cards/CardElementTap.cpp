/*
 * Turns a released tap into a choice: the release plays the sound, then climbs from the card's
 * node to the nearest ancestor with a NewCardPopup and hands it the card, which Awake looks up
 * when unset.
 */
#include "game/cards/CardElementTap.h"

#include "engine/scene/Node.h"
#include "framework/services/Sounds.h"
#include "game/cards/CardElement.h"
#include "game/cards/NewCardPopup.h"

namespace game {

void CardElementTap::Awake() {
    if (!cardElement) cardElement = node()->GetComponent<CardElement>();
}

void CardElementTap::OnPointerUp(engine::PointerEventData&) {
    framework::Sounds::Current().PlaySound(kTapSound);
    CardElement* card = cardElement.Get();
    if (!card) return;
    for (engine::Node* n = node()->Parent(); n; n = n->Parent())
        if (auto* popup = n->GetComponent<NewCardPopup>()) {
            popup->TappedCard(card);
            return;
        }
}

}  // namespace game
