#pragma once
// The currency pictures: inline glyphs of the rich-text sprite sheet for prices in text, and
// sprites for image widgets and reward backgrounds. Loaded from "CurrencyIcons".
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/resources/AssetReader.h"
#include "framework/singletons/SingletonAsset.h"
#include "game/save/SaveRecords.h"

namespace game {

class CurrencyIcons : public framework::SingletonAssetCustom<CurrencyIcons> {
public:
    struct CurrencyIcon {
        CurrencyType currencyType = CurrencyType::Coins;
        int spriteIdx = 0;   // glyph index in the rich-text sprite sheet
        std::string sprite;  // picture name for image widgets

        void Read(engine::AssetReader& r);
    };

    std::vector<CurrencyIcon> currencyIcons;
    std::string rewardBGCurrency;
    std::string rewardBGOther;
    std::string spriteFile;

    // Puts another set in place of the loaded one (tests, tools); null loads again.
    static void SetInstance(CurrencyIcons* icons) { instance = icons; }
    void Init() override {}
    void OnValueChanged() override {}
    void Read(engine::AssetReader& r);

    // "<sprite=N>" for the currency's glyph; glyph 0 (and an error line) when none is set up.
    static std::string CurrencyTypeToIconString(CurrencyType currencyType);
    // The currency's picture name, empty when none is set up.
    static std::string CurrencyTypeToIcon(CurrencyType currencyType);
    // "#RRGGBB", upper case.
    static std::string ColorToColorCode(engine::Color color);
    static std::string AddColor(engine::Color color, std::string_view s);
    static std::string AddColor(std::string_view colorCode, std::string_view s);

private:
    static const CurrencyIcon* Find(CurrencyType currencyType);
};

}  // namespace game
