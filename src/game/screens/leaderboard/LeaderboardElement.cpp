/*
 * Builds one leaderboard row and fills it with a player's data. Create lays out the background,
 * frame, labels and picture once and keeps handles to them, leaving the row inactive. Setup can
 * then be called again and again on the same row, since it rewrites the texts, picture, colour and
 * frame, and it ends by making the row active.
 */
#include "game/screens/leaderboard/LeaderboardElement.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/kings/KingPictures.h"
#include "game/ui/UiKit.h"

namespace game {

LeaderboardElement* LeaderboardElement::Create(engine::Scene& scene, engine::Node* parent) {
    using namespace ui;
    using Align = engine::Label::Align;
    engine::Node* n = Place(scene, parent, "Row", {0.5f, 1}, {0, 0}, {kWidth, kHeight})->node();
    n->SetActive(false);
    auto* e = n->AddComponent<LeaderboardElement>();
    // Ten units shorter than the row itself, so rows stacked 100 apart show a gap between their
    // backgrounds.
    e->bg = Box(scene, n, "Bg", {0.5f, 0.5f}, {0, 0}, {kWidth, kHeight - 10}, kOtherColor);
    engine::Node* frame = Fill(scene, e->bg->node(), "Frame")->node();
    Outline(scene, frame, 5, kPlayerFrameColor);
    frame->SetActive(false);
    e->frame = frame;
    e->position =
        Text(scene, n, "Position", {0, 0.5f}, {16, 0}, {100, 60}, "", ui::TypeScale::Body, Align::Right);
    e->icon = Box(scene, n, "Icon", {0, 0.5f}, {130, 0}, {76, 76}, UiColors::Text);
    e->playerName =
        Text(scene, n, "PlayerName", {0, 0.5f}, {224, 0}, {280, 60}, "", ui::TypeScale::Body, Align::Left);
    e->score = Text(scene, n, "Score", {1, 0.5f}, {-20, 0}, {120, 60}, "", ui::TypeScale::Body, Align::Right);
    for (engine::Label* l : {e->position.Get(), e->playerName.Get(), e->score.Get()})
        l->color = UiColors::TextDark;
    return e;
}

// Resets both the colour and the frame for either kind of row, so a row that held the player
// before can be reused for an opponent. A part whose handle is empty is skipped.
void LeaderboardElement::Setup(int pos, const Rank& playerRank, bool isPlayer) {
    isPlayer_ = isPlayer;
    if (engine::Label* l = playerName.Get()) {
        l->text = playerRank.name;
        l->ellipsis = true;
    }
    // `pos` is zero-based, so 0 reads "1.".
    if (engine::Label* l = position.Get()) l->text = std::to_string(pos + 1) + ".";
    if (engine::Label* l = score.Get()) l->text = std::to_string(playerRank.score);
    if (engine::Image* i = icon.Get()) i->sprite = ui::ProfilePicture(playerRank.profilePic);
    if (engine::Image* b = bg.Get()) b->color = isPlayer ? kPlayerColor : kOtherColor;
    if (engine::Node* f = frame.Get()) f->SetActive(isPlayer);
    node()->SetActive(true);
}

}  // namespace game
