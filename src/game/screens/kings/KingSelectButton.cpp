/*
 * Builds a king button and fills it for a given king. Create makes the widgets on an inactive node
 * and keeps handles to them. Setup then activates the node, looks the king up in the catalogue,
 * sets name, icon and colours, replaces the press handler and starts the scale-in. Setup can run
 * again on the same button, as happens when the king selection opens anew.
 */
#include "game/screens/kings/KingSelectButton.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "framework/services/Feedback.h"
#include "game/content/KingAsset.h"
#include "game/content/KingAssets.h"
#include "game/screens/kings/KingPictures.h"
#include "game/ui/UiKit.h"

namespace game {

KingSelectButton* KingSelectButton::Create(engine::Scene& scene, engine::Node* parent) {
    using namespace ui;
    engine::Image* border =
        Box(scene, parent, "KingButton", {0.5f, 1}, {0, 0}, {kWidth, kHeight}, UiColors::Text);
    engine::Node* n = border->node();
    n->SetActive(false);
    auto* b = n->AddComponent<KingSelectButton>();
    b->border = border;
    // The face is 12 units smaller than the border box and centred on it, so a rim of 6 units
    // stays visible and carries the king's colour.
    Box(scene, n, "Face", {0.5f, 0.5f}, {0, 0}, {kWidth - 12, kHeight - 12}, UiColors::PanelLight);
    b->icon = Box(scene, n, "Icon", {0, 0.5f}, {20, 0}, {120, 120}, UiColors::Text);
    b->title = Text(scene, n, "Title", {0, 0.5f}, {165, 0}, {kWidth - 185, 80}, "", ui::TypeScale::Heading,
                    engine::Label::Align::Left);
    b->btn = MakeButton(*n);
    return b;
}

void KingSelectButton::Setup(const std::string& kingId, std::function<void()> onSelected,
                             int scaleInDelayIdx) {
    kingId_ = kingId;
    node()->SetActive(true);
    const KingAssets* kings = KingAssets::Instance();
    const KingAsset* king = kings ? kings->GetKingAsset(kingId) : nullptr;
    if (!king) {
        // An id the catalogue does not know still gets a working button, captioned with the raw
        // id; icon and border keep what they had.
        if (engine::Label* t = title.Get()) t->text = kingId;
    } else {
        if (engine::Label* t = title.Get()) {
            t->text = king->displayName;
            // The king's colour lifted towards white: a dark colour (the Bear Chief's brown) is
            // unreadable on the dark button, the border carries the colour itself.
            t->color = engine::Color::Lerp(king->kingColor, engine::Color::White(), 0.45f);
        }
        if (engine::Image* i = icon.Get()) i->sprite = ui::KingIcon(king);
        if (engine::Image* b = border.Get()) b->color = king->kingColor;
    }
    if (engine::Button* b = btn.Get()) {
        // Buttons are reused between openings, so the old handler must go first, or one press
        // would start the choice twice.
        b->onClick.Clear();
        if (onSelected) b->onClick.Add(std::move(onSelected));
    }
    // The buttons appear one after another: index 2 waits 1.25 + 2 * 0.15 = 1.55 before its
    // animation.
    framework::Feedback::Current().Scale(
        {.target = node(),
         .animation = framework::ScaleAnimation::ScaleInWobbly,
         .duration = kScaleInDuration,
         .strength = 1,
         .delay = kScaleInDelay + kScaleInDelayStep * static_cast<float>(scaleInDelayIdx)});
}

}  // namespace game
