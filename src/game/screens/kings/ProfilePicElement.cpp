/*
 * Builds a profile picture tile and handles its press. The save's picture index is the one source
 * of truth: SetUpProfilePic compares the tile's own index with it to show or hide the marker.
 * ClickedProfilePic writes the index, then asks the popup above it to refresh its tiles.
 */
#include "game/screens/kings/ProfilePicElement.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "framework/services/Feedback.h"
#include "game/content/GameSettings.h"
#include "game/save/PlayerData.h"
#include "game/screens/kings/KingPictures.h"
#include "game/screens/kings/ProfileSettingsPopUp.h"
#include "game/ui/UiKit.h"

namespace game {

ProfilePicElement* ProfilePicElement::Create(engine::Scene& scene, engine::Node* parent) {
    using namespace ui;
    engine::Image* frame =
        Box(scene, parent, "ProfilePic", {0, 1}, {0, 0}, {kSize, kSize}, UiColors::PanelLight);
    engine::Node* n = frame->node();
    n->SetActive(false);
    auto* e = n->AddComponent<ProfilePicElement>();
    e->selection = Box(scene, n, "Selection", {0.5f, 0.5f}, {0, 0}, {kSize, kSize}, UiColors::Button);
    e->pic = Box(scene, n, "Pic", {0.5f, 0.5f}, {0, 0}, {kSize - 20, kSize - 20}, UiColors::Text);
    e->button = MakeButton(*n);
    e->button->onClick.Add([e] { e->ClickedProfilePic(); });
    return e;
}

// Also used as the refresh: calling it again with the same index re-reads the save and corrects
// the marker.
void ProfilePicElement::SetUpProfilePic(int index) {
    idx = index;
    if (engine::Image* s = selection.Get())
        s->node()->SetActive(idx == PlayerData::PlayerStats::PlayerProfilePicIdx.value());
    // An index outside the list leaves the picture as it was, rather than falling back to the
    // first one.
    if (engine::Image* p = pic.Get(); p && idx >= 0 && idx < GameSettings::ProfilePicsCount())
        p->sprite = ui::ProfilePicture(idx);
}

void ProfilePicElement::ClickedProfilePic() {
    // This must come before the popup's update, which compares each tile with the stored index;
    // otherwise the marker would return to the old picture.
    PlayerData::PlayerStats::PlayerProfilePicIdx.value(idx);
    // The marker is set here directly, so the tile also works without a popup above it.
    if (engine::Image* s = selection.Get()) s->node()->SetActive(true);
    framework::Feedback::Current().Scale({.target = node(), .duration = kScaleDuration, .strength = 1});
    if (auto* popup = node()->GetComponentInParent<ProfileSettingsPopUp>()) popup->UpdateProfilePicState();
}

bool ProfilePicElement::IsSelected() const {
    const engine::Image* s = selection.Get();
    return s && s->node()->ActiveSelf();
}

}  // namespace game
