#pragma once
// An image showing a currency's picture, the one the currency icons name for image widgets.
//
//   image->node()->AddComponent<game::CurrencyPicture>(game::CurrencyType::Gems);
#include "framework/ui/ImageDataDisplayerBase.h"
#include "game/save/SaveRecords.h"

namespace game {

class CurrencyPicture : public framework::ImageDataDisplayerBase<CurrencyType> {
public:
    // The currency comes with the component, which shows it as soon as it is enabled.
    explicit CurrencyPicture(CurrencyType currency = CurrencyType::Coins) { data = currency; }
    // A currency's picture does not change with the amount: there is nothing to listen to.
    void SubscribeOnChangedEvent() override {}
    void UnsubscribeOnChangedEvent() override {}
    // The named picture; none (and an error line) when the name draws nothing.
    engine::Sprite GetSprite() override;
    void SetupImageSettings() override;
};

}  // namespace game
