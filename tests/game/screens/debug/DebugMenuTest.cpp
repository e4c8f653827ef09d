/*
 * Builds the debug menu beside a bare game canvas and works it with pointer, text and key events,
 * as a person would. A tap is aimed by turning the widget's rectangle into a screen point of the
 * canvas it belongs to. The tests then read the menu's state, the stored currency amounts and the
 * alpha of the game canvas's group. The menu starts collapsed, so a test taps its button before it
 * uses a row or a switch.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/save/PersistentData.h"
#include "game/save/PlayerData.h"
#include "game/screens/debug/DebugMenu.h"
#include "support/TestWorld.h"

namespace {

using game::DebugMenu;
namespace Currency = game::PlayerData::Currency;

class DebugMenuTest : public ::testing::Test {
protected:
    DebugMenuTest() {
        engine::Screen::Set(720, 1280);
        // The amounts are cached in statics, so those of an earlier test would otherwise show in
        // this one.
        game::PersistentDataBase::ForgetAllCachedValues();
        // The game's canvas, whose group the "All UI" switch fades.
        gameCanvas = world.scene.CreateNode("Canvas");
        gameCanvas->AddComponent<engine::Canvas>();
        events = world.scene.CreateNode("EventSystem")->AddComponent<engine::EventSystem>();
        menu = DebugMenu::Build(world.scene, true);
    }

    engine::Vec2 ScreenPoint(const engine::Component* widget) {
        const auto* rect = widget->node()->GetComponent<engine::RectTransform>();
        // The canvas is looked up from the widget, since the menu and the game each have their
        // own.
        const auto* canvas = widget->node()->GetComponentInParent<engine::Canvas>();
        return canvas->CanvasToScreenPoint(rect->CanvasRect().Center());
    }
    void Tap(const engine::Component* widget) {
        const engine::Vec2 p = ScreenPoint(widget);
        events->ProcessPointer({engine::PointerEvent::Type::Down, 0, p});
        events->ProcessPointer({engine::PointerEvent::Type::Up, 0, p});
    }
    // Taps the row's field, types the text and presses Enter.
    void Type(framework::DebugInput* row, const std::string& text) {
        Tap(row->inputField.Get());
        // Eight presses outnumber the characters of the amounts shown in these tests, three at
        // most for "250", so nothing of the old text stays before the new one.
        for (int i = 0; i < 8; ++i) events->ProcessKey({engine::Key::Backspace});
        events->ProcessText(text);
        events->ProcessKey({engine::Key::Enter});
    }
    // The index counts all the menu's elements, so coins are row 3 and gems row 4, after the
    // toggle and the two switches.
    framework::DebugInput* Row(int index) {
        return menu->elements[static_cast<size_t>(index)]->GetComponent<framework::DebugInput>();
    }
    float GameUIAlpha() { return gameCanvas->GetComponent<engine::CanvasGroup>()->alpha; }

    TestWorld world;
    engine::Node* gameCanvas = nullptr;
    engine::EventSystem* events = nullptr;
    DebugMenu* menu = nullptr;
};

TEST_F(DebugMenuTest, StartsCollapsedAndTransparentAndTheToggleOpensIt) {
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->elements.size(), 5u);  // toggle, two switches, coins, gems
    EXPECT_FALSE(menu->Expanded());
    EXPECT_FLOAT_EQ(menu->canvasGroup->alpha, 0);
    for (size_t i = 1; i < menu->elements.size(); ++i) EXPECT_FALSE(menu->elements[i]->ActiveSelf());
    EXPECT_EQ(menu->debugButton->Title(), "Toggle debug menu");
    EXPECT_EQ(menu->toggleHideMenu->Title(), "Toggle Debug menu hidden: True");
    EXPECT_EQ(menu->toggleHideAllUI->Title(), "Toggle All UI hidden: False");
    EXPECT_EQ(Row(3)->titleText->text, "Coins");
    EXPECT_EQ(Row(4)->titleText->text, "Gems");

    // The button takes the tap although the menu is fully transparent, which is how a hidden menu
    // is opened.
    Tap(menu->debugButton.Get());
    EXPECT_TRUE(menu->Expanded());
    EXPECT_FLOAT_EQ(menu->canvasGroup->alpha, 1);
    for (const auto& e : menu->elements) EXPECT_TRUE(e->ActiveSelf());
}

TEST_F(DebugMenuTest, CoinRowTakesNumbersAndPutsTheAmountBackForAnythingElse) {
    Currency::SetCurrencyAmount(game::CurrencyType::Coins, 40);
    Tap(menu->debugButton.Get());
    framework::DebugInput* coins = Row(3);
    EXPECT_EQ(coins->inputField->text(), "40");
    struct Case {
        std::string typed;
        int amount;
    };
    // Each case starts from the amount the one before it left. Blanks around " 250 " are dropped,
    // "12x" is refused whole and not read as 12, and "99999999999" does not fit an int, so -5
    // stays.
    const Case cases[] = {{"abc", 40}, {" 250 ", 250}, {"12x", 250},
                          {"", 250},   {"-5", -5},     {"99999999999", -5}};
    for (const Case& c : cases) {
        Type(coins, c.typed);
        EXPECT_EQ(Currency::GetCurrencyAmount(game::CurrencyType::Coins), c.amount) << c.typed;
        EXPECT_EQ(coins->inputField->text(), std::to_string(c.amount)) << c.typed;
    }
    // A change made elsewhere shows when the row is shown again.
    Currency::SetCurrencyAmount(game::CurrencyType::Coins, 7);
    // The menu is open here: the first tap collapses it and the second shows the row again, which
    // makes it read the amount.
    Tap(menu->debugButton.Get());
    Tap(menu->debugButton.Get());
    EXPECT_EQ(coins->inputField->text(), "7");
}

TEST_F(DebugMenuTest, SwitchesTakeEffectAtTheNextCollapse) {
    Tap(menu->debugButton.Get());
    Tap(menu->toggleHideAllUI.Get());
    EXPECT_EQ(menu->toggleHideAllUI->Title(), "Toggle All UI hidden: True");
    // Only the title has changed so far; the game's interface stays visible until the menu
    // collapses.
    EXPECT_FLOAT_EQ(GameUIAlpha(), 1);
    Tap(menu->toggleHideMenu.Get());
    EXPECT_EQ(menu->toggleHideMenu->Title(), "Toggle Debug menu hidden: False");
    EXPECT_FLOAT_EQ(menu->canvasGroup->alpha, 1);

    Tap(menu->debugButton.Get());  // collapse
    EXPECT_FLOAT_EQ(GameUIAlpha(), 0);
    EXPECT_FLOAT_EQ(menu->canvasGroup->alpha, 1);  // no longer hidden when collapsed
    Tap(menu->debugButton.Get());                  // expand
    EXPECT_FLOAT_EQ(GameUIAlpha(), 1);
}

}  // namespace
