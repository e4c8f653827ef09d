/*
 * Finds a currency's sprite through the icon name mapped to it, and sets up the image widget that
 * shows it.
 */
#include "game/screens/wallet/CurrencyPicture.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "game/meta/Cost.h"
#include "game/meta/CurrencyIcons.h"
#include "game/models/Portraits.h"

namespace game {

engine::Sprite CurrencyPicture::GetSprite() {
    const std::string name = CurrencyIcons::CurrencyTypeToIcon(data);
    engine::Sprite sprite = models::PictureNamed(name);
    if (!sprite.Valid()) engine::Log::Error("No picture for currency: " + CurrencyTypeName(data));
    return sprite;
}

void CurrencyPicture::SetupImageSettings() {
    // Without an image there is nothing to set; white leaves the picture's own colours untinted.
    if (engine::Image* i = image()) {
        i->color = engine::Color::White();
        i->raycastTarget = false;
    }
}

}  // namespace game
