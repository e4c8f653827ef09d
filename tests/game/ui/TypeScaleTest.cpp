// The text of every screen the canvas holds comes in the game's few sizes, none too small to read
// on a phone; card faces size their own text to the card, down to the same floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Label.h"
#include "game/cards/CardElement.h"
#include "game/screens/ScreenFixture.h"
#include "game/screens/talents/TalentCardElement.h"
#include "game/ui/TypeScale.h"

namespace {

using game::ui::TypeScale;

std::string PathOf(const engine::Node* n) {
    std::string path;
    for (; n; n = n->Parent()) path = "/" + n->Name() + path;
    return path;
}

bool OnCardFace(const engine::Node* n) {
    return n->GetComponentInParent<game::CardElement>() || n->GetComponentInParent<game::TalentCardElement>();
}

class TypeScaleTest : public ScreenTest {};

TEST_F(TypeScaleTest, EveryScreensTextIsOnTheScaleAndNoneIsBelowTheFloor) {
    const auto labels = world.scene.FindComponents<engine::Label>(true);
    ASSERT_GT(labels.size(), 50u) << "every screen is built with the canvas";
    for (const engine::Label* label : labels) {
        const engine::Node* n = label->node();
        EXPECT_GE(label->fontSize, TypeScale::kMinimum) << PathOf(n);
        if (OnCardFace(n)) continue;
        EXPECT_NE(std::find(TypeScale::kSizes.begin(), TypeScale::kSizes.end(), label->fontSize),
                  TypeScale::kSizes.end())
            << PathOf(n) << " is " << label->fontSize;
    }
}

}  // namespace
