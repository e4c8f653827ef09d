/*
 * Requests floating texts on a test canvas and reads the labels back. A request takes the next
 * slot of a fixed ring of 50 labels; its progress then runs from 1 down to 0 on real time while
 * the label rises over a world point and fades. Slots are dealt in order from 0, so the tests know
 * which label belongs to which request.
 */
#include <filesystem>
#include <string>

#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFixture.h"
#include "framework/effects/FloatingTexts.h"

using namespace framework;
using engine::Vec2;
using engine::Vec3;

namespace {

class FloatingTextsTest : public UiTest {
protected:
    // The base fixture has to have made the world and the canvas in its own constructor, since
    // this body already uses both.
    FloatingTextsTest() : previous_(engine::Resources::DataFolder()) {
        engine::Resources::SetDataFolder(std::filesystem::path(SPINWARD_SOURCE_DIR) / "data");
        engine::Node* cam = world.scene.CreateNode("Camera");
        cam->SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        texts = FloatingTexts::Build(canvasNode);
    }
    ~FloatingTextsTest() override { engine::Resources::SetDataFolder(previous_); }

    // Slots run from 0 to 49 and are not range checked.
    engine::Node* Label(int slot) const { return texts->floatingTexts[static_cast<size_t>(slot)].text.Get(); }
    const std::string& Text(int slot) const { return Label(slot)->GetComponent<engine::Label>()->text; }
    // The label's origin in canvas coordinates, the space WorldToCanvasPoint answers in, so the
    // two can be compared directly.
    Vec2 CanvasPoint(int slot) const {
        return Label(slot)->GetComponent<engine::RectTransform>()->LocalToCanvas({});
    }

    std::filesystem::path previous_;
    engine::Camera* camera = nullptr;
    FloatingTexts* texts = nullptr;
};

}  // namespace

TEST(FloatingTextsColor, CodesAreUpperCaseHexWithoutAlpha) {
    EXPECT_EQ(FloatingTexts::ColorToColorCode(engine::Color::Red()), "#FF0000");
    // Channels are scaled to 255 and rounded: 0.5 gives 127.5, written as 80, which is 128. The
    // alpha of 0.2 is dropped.
    EXPECT_EQ(FloatingTexts::ColorToColorCode({0, 0.5f, 1, 0.2f}), "#0080FF");
    EXPECT_EQ(FloatingTexts::AddColor("#FF0000", "abc"), "<color=#FF0000>abc</color>");
    EXPECT_EQ(FloatingTexts::AddColor(engine::Color::Green(), "12"), "<color=#00FF00>12</color>");
}

TEST_F(FloatingTextsTest, ARingOfFiftyIdleLabelsFromTheTemplate) {
    ASSERT_TRUE(texts);
    EXPECT_EQ(FloatingTexts::Instance(), texts);
    ASSERT_EQ(texts->floatingTexts.size(), 50u);
    EXPECT_FALSE(texts->textTemplate->ActiveSelf());
    for (const auto& e : texts->floatingTexts) {
        EXPECT_FALSE(e.text->ActiveSelf());
        // -1 marks an idle slot; a shown text starts at 1.
        EXPECT_EQ(e.progress, -1);
        EXPECT_EQ(e.text->Parent(), texts->node());
    }
}

TEST_F(FloatingTextsTest, TheFiftyFirstTextTakesTheFirstSlot) {
    // Fifty requests fill the ring and bring the next slot back to 0. The step after them ages
    // these texts to a progress of about 0.7, so a 1 in slot 0 must come from the new text.
    for (int i = 0; i < 50; ++i) FloatingTexts::ShowText(std::to_string(i), {0, 0, 0});
    world.StepSeconds(0.3f);
    FloatingTexts::ShowText("fifty", {0, 0, 0}, engine::Color::Red(), 2);
    EXPECT_EQ(Text(0), "<color=#FF0000>fifty</color>");
    EXPECT_FLOAT_EQ(texts->floatingTexts[0].progress, 1) << "restarted at once";
    EXPECT_FLOAT_EQ(texts->floatingTexts[0].sizeMult, 2);
    EXPECT_EQ(Text(1), "1");
    EXPECT_EQ(texts->currentTextIdx, 1);
    // Slot 1 is now 0.3 + 0.8 = 1.1 s old, past its life of 1 s, while the text in slot 0 is 0.8 s
    // old.
    world.StepSeconds(0.8f);
    EXPECT_FALSE(Label(1)->ActiveSelf()) << "the second text has lived its second";
    EXPECT_TRUE(Label(0)->ActiveSelf()) << "the new text is younger";
}

TEST_F(FloatingTextsTest, ATextLivesOneOverItsTimeMultiplierOnRealTime) {
    engine::Time::SetTimeScale(0);  // paused: texts go on
    // A time multiplier of 1.5 gives a life of 1 / 1.5 = 0.67 s: still shown at 0.62 s, gone at
    // 0.70 s. The other text is shown at 0.70 s and gone at 1.02 s.
    FloatingTexts::ShowText("fast", {0, 0, 0}, std::nullopt, 1, 1.5f);
    FloatingTexts::ShowText("slow", {0, 0, 0});
    EXPECT_EQ(Text(0), "fast") << "no colour, no tag";
    world.StepSeconds(0.62f);
    EXPECT_TRUE(Label(0)->ActiveSelf());
    world.StepSeconds(0.08f);
    EXPECT_FALSE(Label(0)->ActiveSelf());
    EXPECT_TRUE(Label(1)->ActiveSelf());
    world.StepSeconds(0.32f);
    EXPECT_FALSE(Label(1)->ActiveSelf());
}

TEST_F(FloatingTextsTest, ADelayedTextWaitsWithoutHoldingUpOthers) {
    // The last argument is the delay. The waiting text already holds slot 0, so the next request
    // goes to slot 1.
    FloatingTexts::ShowText("later", {0, 0, 0}, std::nullopt, 1, 1, 0.5f);
    FloatingTexts::ShowText("now", {0, 0, 0});
    EXPECT_FALSE(Label(0)->ActiveSelf());
    EXPECT_TRUE(Label(1)->ActiveSelf());
    world.StepSeconds(0.45f);
    EXPECT_FALSE(Label(0)->ActiveSelf());
    world.StepSeconds(0.1f);
    EXPECT_TRUE(Label(0)->ActiveSelf());
    EXPECT_TRUE(Label(1)->ActiveSelf());
    // At 1.05 s the text without a delay has used up its second, while the delayed one has been
    // showing for 0.55 s.
    world.StepSeconds(0.5f);
    EXPECT_TRUE(Label(0)->ActiveSelf()) << "its second began after the delay";
    EXPECT_FALSE(Label(1)->ActiveSelf());
}

TEST_F(FloatingTextsTest, TextRisesOverItsWorldPointAndFades) {
    const Vec3 point{2, 1, 0};
    FloatingTexts::ShowText("LEVEL UP", point);
    const Vec2 under = canvas->WorldToCanvasPoint(*camera, point);
    // Checked before a frame is stepped: the label must be in place at once, or it would first
    // appear where its slot was last used.
    EXPECT_NEAR((CanvasPoint(0) - under).Length(), 0, 0.01f);
    world.StepSeconds(0.5f);
    // Read back rather than taken as 0.5, because it depends on how the frames add up. 1 -
    // progress is the share of the life already spent.
    const float progress = texts->floatingTexts[0].progress;
    EXPECT_NEAR(CanvasPoint(0).x, under.x, 0.01f);
    EXPECT_NEAR(CanvasPoint(0).y - under.y, FloatingTexts::kRise * (1 - progress), 0.01f);
    EXPECT_FLOAT_EQ(Label(0)->GetComponent<engine::Label>()->color.a, 1) << "opaque until the fade begins";
    EXPECT_FLOAT_EQ(Label(0)->LocalScale().x, texts->textScaleCurve.Evaluate(1 - progress));

    // The camera moves; the text stays over its point.
    camera->node()->SetPosition({1, 0, -10});
    world.StepSeconds(0.4f);
    const Vec2 moved = canvas->WorldToCanvasPoint(*camera, point);
    // Only x is compared, as y also holds the rise. At 0.9 s of a 1 s life the fade is more than
    // half done.
    EXPECT_NEAR(CanvasPoint(0).x, moved.x, 0.01f);
    EXPECT_LT(Label(0)->GetComponent<engine::Label>()->color.a, 0.5f);
}

TEST_F(FloatingTextsTest, AlternateTextsRiseTwiceAsFar) {
    FloatingTexts::ShowText("RAMPAGE", true, {0, 0, 0});
    // Read before time passes, when the rise is still 0, so the later difference is the rise
    // alone.
    const Vec2 start = CanvasPoint(0);
    world.StepSeconds(0.5f);
    EXPECT_NEAR(CanvasPoint(0).y - start.y,
                FloatingTexts::kRiseAlternate * (1 - texts->floatingTexts[0].progress), 0.01f);
}

TEST_F(FloatingTextsTest, ASecondServiceGoesAndGameRequestsReachTheFirst) {
    FloatingTexts* second = FloatingTexts::Build(canvasNode);
    ASSERT_TRUE(second);
    // Asked before the next frame, while the destroyed node can still be reached through the
    // pointer.
    EXPECT_TRUE(second->node()->IsDestroyed()) << "the newcomer's node goes";
    world.StepFrames(1);
    EXPECT_EQ(FloatingTexts::Instance(), texts);
    int services = 0;
    for (engine::Node* n : canvasNode->Children()) services += n->GetComponent<FloatingTexts>() ? 1 : 0;
    EXPECT_EQ(services, 1);

    FloatingTextService::SetCurrent(&FloatingTexts::Service());
    FloatingTextService::Current().ShowText({.text = "Miss!", .worldPosition = {0, 0, 0}});
    FloatingTextService::SetCurrent(nullptr);
    // The first request of this test, so finding it in slot 0 shows that the remaining service
    // received it.
    EXPECT_EQ(Text(0), "Miss!");
    EXPECT_TRUE(Label(0)->ActiveSelf());
}
