/*
 * Checks UI components that show game data as text or as a picture. A displayer subscribes to the
 * wallet's change event when enabled, refreshes at once and again on each change, and unsubscribes
 * when disabled. The test subclasses supply the values, the event hooks and the sprite, while the
 * base classes do the formatting and updating. Most text tests set the displayer up on an inactive
 * node and then activate it, because enabling triggers the first refresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "framework/ui/ImageDataDisplayerBase.h"
#include "framework/ui/TextDataDisplayerBase.h"
#include "support/TestWorld.h"

namespace {

enum class Key { Coins, Gems };

struct Wallet {
    int coins = 0, gems = 0;
    engine::Event<> changed;
    void Set(int c, int g) {
        coins = c, gems = g;
        changed.Raise();
    }
};
// Displayers are created by AddComponent without arguments, so they reach the data through this
// pointer, which the fixture sets before any of them exists.
Wallet* wallet = nullptr;

class WalletText : public framework::TextDataDisplayerBase<Key> {
public:
    std::string GetValue(Key k) override {
        return std::to_string(k == Key::Coins ? wallet->coins : wallet->gems);
    }
    void SubscribeOnChangeEvent() override {
        // The callback captures this, so the id is kept to remove it again; a callback left behind
        // would run on a dead component.
        id_ = wallet->changed.Add([this] { DataChanged(); });
    }
    void UnsubscribeOnChangeEvent() override { wallet->changed.Remove(id_); }
    std::vector<std::string> GetTextIds() override { return {}; }
    std::string GetLocalizerText(const std::string& id) override { return id == "wallet" ? "{1} gems" : ""; }

private:
    int id_ = 0;
};

class DataDisplayerTest : public ::testing::Test {
protected:
    void SetUp() override { wallet = &w; }

    // An inactive labelled node, so the displayer can be set up before its first enable.
    WalletText* Make(std::vector<Key> keys, std::string format) {
        engine::Node* n = world.scene.CreateNode("Text");
        n->SetActive(false);
        label = n->AddComponent<engine::Label>();
        label->text = "authored";
        auto* d = n->AddComponent<WalletText>();
        d->values = std::move(keys);
        d->formattingText = std::move(format);
        return d;
    }

    // Members are destroyed in reverse order, so the wallet declared before the world is still
    // alive while the world and its displayers are torn down.
    Wallet w;
    TestWorld world;
    engine::Label* label = nullptr;
};

TEST_F(DataDisplayerTest, FormatsItsKeysAndFollowsTheData) {
    struct Case {
        std::vector<Key> keys;
        std::string format;
        std::string shown;
    };
    // Placeholders index the displayer's own key list, so {0} with Gems first gives 3. Doubled
    // braces print as one, so "{{{0}}} coins" becomes "{12} coins".
    const Case cases[] = {
        {{Key::Coins, Key::Gems}, "{0}/{1}", "12/3"},
        {{Key::Gems, Key::Coins}, "{0}", "3"},
        {{Key::Gems, Key::Coins}, "", "3"},  // no format: the first key alone
        {{Key::Coins}, "{{{0}}} coins", "{12} coins"},
    };
    w.coins = 12, w.gems = 3;
    for (const Case& c : cases) {
        WalletText* d = Make(c.keys, c.format);
        d->node()->SetActive(true);
        EXPECT_EQ(label->text, c.shown) << c.format;
    }
    // label points at the node from the last Make call, so this checks the fourth case only.
    w.Set(20, 4);
    EXPECT_EQ(label->text, "{20} coins");
}

TEST_F(DataDisplayerTest, WithoutKeysTheAuthoredTextStaysUntilForced) {
    WalletText* d = Make({}, "Trophies");
    d->node()->SetActive(true);
    w.Set(5, 5);
    EXPECT_EQ(label->text, "authored");
    EXPECT_FALSE(d->updateOnPlayerDataChanges);
    // The forced refresh writes the format text even without keys, but must not switch on updates
    // for later changes.
    d->DataChangedForce();
    EXPECT_EQ(label->text, "Trophies");
    EXPECT_FALSE(d->updateOnPlayerDataChanges);
}

TEST_F(DataDisplayerTest, DisabledItIgnoresChangesAndRefreshesOnEnable) {
    WalletText* d = Make({Key::Coins}, "{0}");
    d->node()->SetActive(true);
    d->node()->SetActive(false);
    w.Set(7, 0);
    // The label still shows the 0 from the first enable, since the change to 7 came while nothing
    // was subscribed.
    EXPECT_EQ(label->text, "0");
    EXPECT_EQ(w.changed.Count(), 0);
    d->node()->SetActive(true);
    EXPECT_EQ(label->text, "7");
}

TEST_F(DataDisplayerTest, LocalizedFormatAndFormatFaults) {
    WalletText* d = Make({Key::Coins, Key::Gems}, "");
    d->localizerId = "wallet";
    w.gems = 9;
    d->node()->SetActive(true);
    // The localized format is "{1} gems", and index 1 is the Gems key, so it shows 9.
    EXPECT_EQ(label->text, "9 gems");
    // A placeholder beyond the keys is an authoring fault: logged, the label kept.
    d->localizerId.clear();
    // The displayer has two keys, so index 2 is out of range; the other three are a non-numeric
    // index, an unclosed brace and a stray closing one. Each logs one error, four in all.
    for (const char* bad : {"{2}", "{x}", "{0", "0}"}) {
        d->formattingText = bad;
        d->DataChanged();
        EXPECT_EQ(label->text, "9 gems") << bad;
    }
    EXPECT_EQ(world.log.Count("Format text does not match its values", engine::LogLevel::Error), 4);
}

class GemPicture : public framework::ImageDataDisplayerBase<Key> {
public:
    void SubscribeOnChangedEvent() override {
        id_ = wallet->changed.Add([this] { OnDataChanged(); });
    }
    void UnsubscribeOnChangedEvent() override { wallet->changed.Remove(id_); }
    // Without gems the sprite has no texture and so counts as not valid; with gems it gets a 1 by
    // 1 texture.
    engine::Sprite GetSprite() override {
        engine::Sprite s;
        if (wallet->gems > 0) s.texture = std::make_shared<engine::Texture>(1, 1, "Gem");
        return s;
    }
    void SetupImageSettings() override { image()->color.a = wallet->gems > 0 ? 1.0f : 0.5f; }

private:
    int id_ = 0;
};

TEST_F(DataDisplayerTest, ImageDisplayerSetsItsSpriteOnEnableAndOnChange) {
    engine::Node* n = world.scene.CreateNode("Picture");
    // The image is added before the displayer: the node is active, so adding the displayer enables
    // it at once and it sets the image's sprite and alpha right then.
    auto* image = n->AddComponent<engine::Image>();
    n->AddComponent<GemPicture>();
    EXPECT_FALSE(image->sprite->Valid());
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    w.Set(0, 2);
    EXPECT_TRUE(image->sprite->Valid());
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
}

}  // namespace
