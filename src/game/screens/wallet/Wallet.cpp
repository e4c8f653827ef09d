/*
 * Builds a row of two pills, coins then gems, each with a currency picture beside an amount.
 * BuildWallet places the row, and BuildPill fills it once per currency. The returned handles point
 * at the components on the amount labels, which start out empty.
 */
#include "game/screens/wallet/Wallet.h"

#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/save/SaveRecords.h"
#include "game/screens/wallet/CurrencyPicture.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {

namespace kit = game::ui;

constexpr float kIconSize = 56;
constexpr float kAmountSize = kit::TypeScale::Body;
constexpr engine::Color kPill{0.06f, 0.08f, 0.14f, 0.9f};

TextDataDisplayer* BuildPill(engine::Scene& scene, engine::Node* row, const char* name, float x,
                             CurrencyType currency, TextDataDisplayer::Values value) {
    const engine::Vec2 size = Wallet::kPillSize;
    engine::Node* pill = kit::Box(scene, row, name, {0, 0.5f}, {x, 0}, size, kPill)->node();
    engine::Image* icon =
        kit::Box(scene, pill, "Icon", {0, 0.5f}, {10, 0}, {kIconSize, kIconSize}, engine::Color::White());
    icon->node()->AddComponent<CurrencyPicture>(currency);
    // The text starts past the icon's inset, its width and a gap, 10 + 56 + 12 = 78; a right
    // margin of 12 leaves it 250 - 78 - 12 = 160 wide.
    const float textX = 10 + kIconSize + 12;
    engine::Label* amount =
        kit::Text(scene, pill, "Amount", {0, 0.5f}, {textX, 0}, {size.x - textX - 12, size.y}, "",
                  kAmountSize, engine::Label::Align::Left);
    amount->color = {1, 0.9f, 0.55f, 1};
    return amount->node()->AddComponent<TextDataDisplayer>(std::vector{value});
}

}  // namespace

Wallet BuildWallet(engine::Scene& scene, engine::Node* parent, engine::Vec2 anchor, engine::Vec2 position) {
    // Two pills and one gap give 2 * 250 + 20 = 520 by 72; the gems' offset below is 250 + 20 =
    // 270.
    const engine::Vec2 size{2 * Wallet::kPillSize.x + Wallet::kGap, Wallet::kPillSize.y};
    engine::Node* row = kit::Place(scene, parent, "Wallet", anchor, position, size)->node();
    Wallet w;
    w.coins = BuildPill(scene, row, "Coins", 0, CurrencyType::Coins, TextDataDisplayer::Values::Coins);
    w.gems = BuildPill(scene, row, "Gems", Wallet::kPillSize.x + Wallet::kGap, CurrencyType::Gems,
                       TextDataDisplayer::Values::Gems);
    return w;
}

}  // namespace game
