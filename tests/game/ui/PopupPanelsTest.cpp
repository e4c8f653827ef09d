// Every dialog over a screen: what lies behind is dimmed outside its panel and hidden under it, so
// the screen behind never shows through the dialog's text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/screens/ScreenFixture.h"
#include "game/screens/ingame/WaveCounterPopup.h"
#include "game/ui/LeaveGamePopup.h"
#include "game/ui/OpenScreen.h"

namespace {

// How much of what lies behind `root` its own plain boxes drawn before `label` hide at the label's
// centre (1: all of it); the full-screen dimming does not count.
float CoverBehind(engine::Node* root, const engine::Label& label) {
    const engine::Vec2 at = label.node()->GetComponent<engine::RectTransform>()->CanvasRect().Center();
    float seen = 1;  // the share of the screen behind that still shows
    bool reached = false;
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
        if (reached || !n->ActiveInHierarchy()) return;
        if (n == label.node()) {
            reached = true;
            return;
        }
        const auto* image = n->GetComponent<engine::Image>();
        const auto* rect = n->GetComponent<engine::RectTransform>();
        if (image && rect && !image->sprite && n->Name() != "Backdrop" && rect->CanvasRect().Contains(at))
            seen *= 1 - image->color.a;
        for (engine::Node* child : n->Children()) walk(child);
    };
    walk(root);
    return 1 - seen;
}

class PopupPanelsTest : public ScreenTest {};

TEST_F(PopupPanelsTest, EveryTextOfEveryDialogStandsOnAnOpaquePanel) {
    const char* dialogs[] = {"ProfileSettings", "KingSelect",  "TalentCardStat", "UnlockNewKing",
                             "GameOver",        "WaveCounter", "LeaveGame"};
    for (const char* name : dialogs) {
        SCOPED_TRACE(name);
        controller->CloseAllPopups();
        ASSERT_TRUE(game::OpenScreenNamed("Main"));
        ASSERT_TRUE(game::OpenScreenNamed(name));
        // The wave banner shows its texts once told which banner to show.
        if (auto* waves = controller->GetPopup<game::WaveCounterPopup>();
            waves && name == std::string("WaveCounter"))
            waves->ShowWaveComplete();
        world.StepSeconds(1);
        engine::Node* root = nullptr;
        for (engine::Node* child : canvas->node()->Children())
            if (child->Name() == name) root = child;
        ASSERT_NE(root, nullptr);
        int texts = 0;
        for (engine::Label* label : world.scene.FindComponents<engine::Label>()) {
            engine::Node* n = label->node();
            bool inside = false;
            for (engine::Node* p = n; p && !inside; p = p->Parent()) inside = p == root;
            if (!inside || !n->ActiveInHierarchy() || label->text.empty()) continue;
            ++texts;
            EXPECT_GE(CoverBehind(root, *label), 0.999f) << "\"" << label->text << "\"";
        }
        EXPECT_GT(texts, 0);
        if (auto* leave = game::LeaveGamePopup::Find()) leave->Hide();
    }
}

}  // namespace
