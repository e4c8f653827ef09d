/*
 * Looks up the glyph and picture of a currency in the loaded icon set and builds rich-text tags
 * for icons and colours. Both currency lookups go through Find and differ in how they treat a
 * missing icon: the inline glyph logs an error and falls back, the picture name silently comes
 * back empty. The colour helpers need no loaded asset.
 */
#include "game/meta/CurrencyIcons.h"

#include "engine/core/Log.h"
#include "game/meta/Cost.h"

namespace game {

void CurrencyIcons::CurrencyIcon::Read(engine::AssetReader& r) {
    r.Field("currencyType", currencyType);
    r.Field("spriteIdx", spriteIdx);
    r.Optional("sprite", sprite);
}

void CurrencyIcons::Read(engine::AssetReader& r) {
    r.Field("currencyIcons", currencyIcons);
    r.Optional("rewardBGCurrency", rewardBGCurrency);
    r.Optional("rewardBGOther", rewardBGOther);
    r.Optional("spriteFile", spriteFile);
}

// Null means either no icon set or no entry for the currency. The first match wins, and the
// pointer refers into the set's own list, so don't keep it across a reload.
const CurrencyIcons::CurrencyIcon* CurrencyIcons::Find(CurrencyType currencyType) {
    CurrencyIcons* icons = Instance();
    if (!icons) return nullptr;
    for (const CurrencyIcon& icon : icons->currencyIcons)
        if (icon.currencyType == currencyType) return &icon;
    return nullptr;
}

std::string CurrencyIcons::CurrencyTypeToIconString(CurrencyType currencyType) {
    const CurrencyIcon* icon = Find(currencyType);
    if (!icon) engine::Log::Error("No sprite setup for currency: " + CurrencyTypeName(currencyType));
    return "<sprite=" + std::to_string(icon ? icon->spriteIdx : 0) + ">";
}

std::string CurrencyIcons::CurrencyTypeToIcon(CurrencyType currencyType) {
    const CurrencyIcon* icon = Find(currencyType);
    return icon ? icon->sprite : std::string();
}

std::string CurrencyIcons::ColorToColorCode(engine::Color color) {
    return "#" + color.ToHexRGB();
}

std::string CurrencyIcons::AddColor(engine::Color color, std::string_view s) {
    return AddColor(ColorToColorCode(color), s);
}

std::string CurrencyIcons::AddColor(std::string_view colorCode, std::string_view s) {
    return "<color=" + std::string(colorCode) + ">" + std::string(s) + "</color>";
}

}  // namespace game
