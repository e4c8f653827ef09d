#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace {

using engine::Vec2;

// Writes every pointer event it gets, with the canvas point of the drags.
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IDragHandler {
public:
    std::vector<std::string> events;
    void OnPointerDown(engine::PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(engine::PointerEventData&) override { events.push_back("up"); }
    void OnBeginDrag(engine::PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(engine::PointerEventData& e) override {
        events.push_back("drag " + std::to_string(static_cast<int>(e.delta.x)));
    }
    void OnEndDrag(engine::PointerEventData&) override { events.push_back("end"); }
};

TEST_F(UiTest, LaterSiblingsAndChildrenAreHitFirst) {
    auto* back = Panel("Back", nullptr, {100, 100}, {200, 200});
    auto* child = Panel("Child", back->node(), {0, 0}, {50, 50});
    auto* front = Panel("Front", nullptr, {150, 150}, {200, 200});
    const auto at = [&](Vec2 p) { return events->Raycast(canvas->CanvasToScreenPoint(p)); };
    EXPECT_EQ(at({120, 200}), back->node());
    EXPECT_EQ(at({110, 110}), child->node());
    EXPECT_EQ(at({200, 200}), front->node());
    EXPECT_EQ(at({50, 50}), nullptr);
    // A label does not take pointers by default; an image that opts out lets them through.
    front->raycastTarget = false;
    EXPECT_EQ(at({200, 200}), back->node());
    front->node()->SetActive(false);
    front->raycastTarget = true;
    EXPECT_EQ(at({200, 200}), back->node());
}

// Every graphic of a widget may take the pointer, a disabled or destroyed one never, and only an
// enabled group lets pointers through; the widget's first rectangle frames it.
TEST_F(UiTest, AWidgetIsHitThroughAnyLiveGraphicAndPassedThroughByAnEnabledGroupOnly) {
    auto* back = Panel("Back", nullptr, {0, 0}, {400, 400});
    auto* front = Panel("Front", nullptr, {100, 100}, {100, 100});
    front->raycastTarget = false;
    auto* label = front->node()->AddComponent<engine::Label>();
    const auto at = [&](Vec2 p) { return events->Raycast(canvas->CanvasToScreenPoint(p)); };
    EXPECT_EQ(at({150, 150}), back->node()) << "neither graphic takes pointers";
    label->raycastTarget = true;
    EXPECT_EQ(at({150, 150}), front->node()) << "the second graphic takes them";
    label->SetEnabled(false);
    EXPECT_EQ(at({150, 150}), back->node()) << "a disabled graphic takes none";
    label->SetEnabled(true);
    auto* group = front->node()->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    group->SetEnabled(false);
    EXPECT_EQ(at({150, 150}), front->node()) << "a disabled group lets nothing through";
    group->SetEnabled(true);
    EXPECT_EQ(at({150, 150}), back->node());
    world.scene.Destroy(group);
    EXPECT_EQ(at({150, 150}), front->node()) << "a destroyed group lets nothing through";
    world.scene.Destroy(label);
    EXPECT_EQ(at({150, 150}), back->node()) << "a destroyed graphic takes none";
}

TEST_F(UiTest, AGroupBlocksWhatLiesBehindUnlessItLetsPointersThrough) {
    int clicks = 0;
    AddButton("Button", nullptr, {100, 100}, {100, 100}, &clicks);
    auto* blocker = Panel("Blocker", nullptr, {0, 0}, {720, 1280});
    auto* group = blocker->node()->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;  // invisible still blocks
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    group->blocksRaycasts = false;
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ANonInteractableButtonTakesThePressButDoesNotClick) {
    int backClicks = 0, frontClicks = 0;
    AddButton("Back", nullptr, {100, 100}, {100, 100}, &backClicks);
    auto* front = AddButton("Front", nullptr, {100, 100}, {100, 100}, &frontClicks);
    Tap({150, 150});
    EXPECT_EQ(frontClicks, 1);
    front->interactable = false;
    Tap({150, 150});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);  // the front button still shields the one behind
    front->interactable = true;
    front->node()->AddComponent<engine::CanvasGroup>()->interactable = false;
    Tap({150, 150});
    EXPECT_EQ(frontClicks, 1);
}

// What rides on a button (its vibration) hears the tap too, in component order, until a click
// takes the button away.
TEST_F(UiTest, ATapReachesEveryClickHandlerOfTheButtonUntilOneRemovesIt) {
    struct Counter : engine::Component, engine::IPointerClickHandler {
        int taps = 0;
        void OnPointerClick(engine::PointerEventData&) override { ++taps; }
    };
    int clicks = 0;
    engine::Button* button = AddButton("Close", nullptr, {100, 100}, {100, 100}, &clicks);
    auto* counter = button->node()->AddComponent<Counter>();
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(counter->taps, 1);

    button->onClick.Add([&] { world.scene.DestroyNow(button->node()); });
    Tap({150, 150});
    EXPECT_EQ(clicks, 2);
    Tap({150, 150});
    EXPECT_EQ(clicks, 2) << "gone";
}

TEST_F(UiTest, AClickNeedsDownAndUpOverTheSameButton) {
    int a = 0, b = 0;
    AddButton("A", nullptr, {100, 100}, {100, 100}, &a);
    auto* bButton = AddButton("B", nullptr, {300, 100}, {100, 100}, &b);
    // A label on the button passes its press to the button.
    auto* label = world.scene.CreateNode("Text", bButton->node())->AddComponent<engine::Label>();
    label->raycastTarget = true;
    label->node()->AddComponent<engine::RectTransform>()->Stretch();

    struct Step {
        Vec2 down, up;
        int a, b;
    };
    const Step steps[] = {
        {{150, 150}, {150, 150}, 1, 0},  // same button
        {{150, 150}, {350, 150}, 1, 0},  // down on A, up on B
        {{350, 150}, {150, 150}, 1, 0},  // down on B, up on A
        {{150, 150}, {600, 600}, 1, 0},  // up over nothing
        {{600, 600}, {150, 150}, 1, 0},  // down over nothing
        {{350, 150}, {360, 160}, 1, 1},  // through the label
    };
    for (const Step& s : steps) {
        Down(s.down);
        Up(s.up);
        EXPECT_EQ(a, s.a);
        EXPECT_EQ(b, s.b);
    }
    // Leaving the button and coming back before the release still clicks.
    Down({150, 150});
    Move({600, 600});
    Move({160, 160});
    Up({160, 160});
    EXPECT_EQ(a, 2);
    // A cancelled pointer never clicks.
    Down({150, 150});
    Pointer(engine::PointerEvent::Type::Cancel, {150, 150});
    EXPECT_EQ(a, 2);
}

TEST_F(UiTest, DragBeginsPastTheThresholdAndEndsOnRelease) {
    auto* card = Panel("Card", nullptr, {100, 100}, {100, 100});
    auto* rec = card->node()->AddComponent<Recorder>();
    Down({150, 150});
    Move({155, 150});  // under the 10 pixel threshold
    Move({170, 150});
    Move({180, 150});
    Up({500, 500});  // the drag ends wherever the pointer is let go
    const std::vector<std::string> want = {"down", "begin", "drag 15", "drag 10", "up", "end"};
    EXPECT_EQ(rec->events, want);

    // Other pointers do not disturb one another.
    rec->events.clear();
    Pointer(engine::PointerEvent::Type::Down, {150, 150}, 1);
    Move({300, 300});  // pointer 0 is up: nothing
    Pointer(engine::PointerEvent::Type::Up, {150, 150}, 1);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "up"}));
}

class ScrollTest : public UiTest {
protected:
    ScrollTest() {
        // A 200 x 100 viewport at (260, 590) over a 600 x 100 row of content.
        auto* view = Panel("Scroll", nullptr, {260, 590}, {200, 100});
        view->node()->AddComponent<engine::RectMask>();
        scroll = view->node()->AddComponent<engine::ScrollRect>();
        scroll->vertical = false;
        content = Rect("Content", view->node(), {0, 0}, {600, 100});
        content->anchorMin = content->anchorMax = {0, 1};
        content->pivot = {0, 1};
        scroll->content = content;
        button = AddButton("Item", content->node(), {50, 0}, {100, 100}, &clicks);
    }
    float ContentX() const { return content->CanvasRect().x; }

    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ScrollTest, DraggingMovesTheContentWithinTheViewport) {
    Down({350, 640});  // over the button in the content
    Move({300, 640});
    EXPECT_NEAR(ContentX(), 260, 1e-3f);  // the drag begins here and follows from here
    Move({250, 660});
    EXPECT_NEAR(ContentX(), 260 - 50, 1e-3f);
    EXPECT_NEAR(content->CanvasRect().y, 590, 1e-3f);  // not vertical
    Move({-800, 640});
    EXPECT_NEAR(ContentX(), 460 - 600, 1e-3f);  // its right edge stops at the viewport's
    Up({-800, 640});
    EXPECT_EQ(clicks, 0);  // scrolling over a button does not click it

    Down({300, 640});
    Move({320, 640});
    Move({1500, 640});
    Up({1500, 640});
    EXPECT_NEAR(ContentX(), 260, 1e-3f);
}

TEST_F(ScrollTest, ScrollToChildShowsTheChildWithTheLeastMove) {
    auto* far = Rect("Far", content->node(), {500, 0}, {50, 100});
    scroll->ScrollToChild(*far);
    EXPECT_NEAR(far->CanvasRect().x + 50, 460, 1e-3f);
    scroll->ScrollToChild(*far);  // already shown: stays
    EXPECT_NEAR(far->CanvasRect().x + 50, 460, 1e-3f);
    scroll->ScrollToChild(*button->node()->GetComponent<engine::RectTransform>());
    EXPECT_NEAR(ContentX(), 260 - 50, 1e-3f);
    // Pointers outside the mask do not reach the content hidden there.
    EXPECT_EQ(events->Raycast(canvas->CanvasToScreenPoint({500, 640})), nullptr);
}

TEST_F(UiTest, AnInputFieldTakesTypedTextUpToItsLimit) {
    auto* image = Panel("Field", nullptr, {100, 100}, {300, 60});
    auto* field = image->node()->AddComponent<engine::InputField>();
    auto* label = world.scene.CreateNode("Text", image->node())->AddComponent<engine::Label>();
    field->textComponent = label;
    field->characterLimit = 5;
    std::vector<std::string> ended;
    field->onEndEdit.Add([&](const std::string& t) { ended.push_back(t); });

    events->ProcessText("ignored");  // not selected yet
    EXPECT_EQ(field->text(), "");
    Tap({150, 120});
    EXPECT_TRUE(field->IsFocused());
    events->ProcessText("h\xC3\xA9llo w\xC3\xB6rld");  // "héllo wörld": five code points kept
    EXPECT_EQ(field->text(), "h\xC3\xA9llo");
    EXPECT_EQ(label->text, "h\xC3\xA9llo");
    events->ProcessKey({engine::Key::Backspace, true});
    events->ProcessKey({engine::Key::Backspace, true});
    events->ProcessKey({engine::Key::Backspace, true});
    events->ProcessKey({engine::Key::Backspace, true});
    EXPECT_EQ(field->text(), "h");  // the two bytes of é went as one character
    events->ProcessText("i\n");
    events->ProcessKey({engine::Key::Enter, true});
    EXPECT_EQ(ended, (std::vector<std::string>{"hi"}));
    EXPECT_FALSE(field->IsFocused());

    // Pressing elsewhere also ends an edit, once.
    Tap({150, 120});
    events->ProcessText("!");
    Tap({600, 600});
    EXPECT_EQ(ended, (std::vector<std::string>{"hi", "hi!"}));
    events->ProcessText("?");
    EXPECT_EQ(field->text(), "hi!");
}

}  // namespace
