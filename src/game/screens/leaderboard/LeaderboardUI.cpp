/*
 * Shows the current league division as a scrolling list and centres it on the player's row. Build
 * makes the widgets and one inactive template row. Each OnEnable brings the ranking up to date,
 * reads the rows, reuses or adds row elements, and then sizes and moves the scroll content.
 * Elements are kept between openings, so their number only grows.
 */
#include "game/screens/leaderboard/LeaderboardUI.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/TextDataDisplayerBase.h"
#include "game/flow/GameManager.h"
#include "game/meta/Ranking.h"
#include "game/screens/leaderboard/LeaderboardElement.h"
#include "game/ui/UiKit.h"

namespace game {

namespace {
constexpr engine::Vec2 kViewSize{660, 920};
}

void LeaderboardUI::Build(engine::Scene& scene, engine::Node* element) {
    using namespace ui;
    Fill(scene, element, "Background")->node()->AddComponent<engine::Image>()->color = UiColors::Panel;
    auto* panel = element->AddComponent<LeaderboardUI>();
    Text(scene, element, "Title", {0.5f, 1}, {0, -40}, {600, 60}, "Leaderboard", ui::TypeScale::Title)
        ->color = UiColors::Button;
    panel->division =
        Text(scene, element, "Division", {0.5f, 1}, {0, -100}, {600, 50}, "", ui::TypeScale::Body);
    engine::RectTransform* view = Place(scene, element, "Scroll", {0.5f, 1}, {0, -170}, kViewSize);
    engine::Node* viewNode = view->node();
    viewNode->AddComponent<engine::Image>()->color = UiColors::PanelLight;
    viewNode->AddComponent<engine::RectMask>();
    auto* scroll = viewNode->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    // Starts with no height; OnEnable sets it from the number of rows.
    engine::RectTransform* content = Place(scene, viewNode, "Content", {0.5f, 1}, {0, 0}, {kViewSize.x, 0});
    scroll->content = content;
    panel->scroll = scroll;
    panel->rowTemplate = LeaderboardElement::Create(scene, content->node());
}

void LeaderboardUI::OnEnable() {
    UI_Panel::OnEnable();
    // Must come before the division text and the rows are read below, so that both show the
    // updated ranking.
    if (PlayerData::Ranking::HasReachedNewDivision()) PlayerData::Ranking::UpdateRanks();
    // The bottom bar lights its leaderboard dot from this flag, so opening the list puts the dot
    // out at its next refresh.
    GameManager::reachedNewLeaderboardDivision = false;
    if (engine::Label* d = division.Get())
        d->text = framework::CompositeFormat(kDivisionFormat,
                                             {std::to_string(PlayerData::Ranking::rankBoardIdx.value())})
                      .value_or(kDivisionFormat);

    const std::vector<Rank> rows = PlayerData::Ranking::GetRanksWithPlayer();
    const int p = PlayerData::Ranking::PlayerPosition();
    const int n = static_cast<int>(rows.size());
    LeaderboardElement* templ = rowTemplate.Get();
    engine::ScrollRect* view = scroll.Get();
    if (!templ || !view || !view->content) return;
    templ->node()->SetActive(false);
    engine::Node* parent = templ->node()->Parent();
    // A row's place depends only on its index, so it is set once here: element 3 sits at y -300.
    // Later openings refill the same rows.
    while (static_cast<int>(elements.size()) < n) {
        LeaderboardElement* e = LeaderboardElement::Create(*scene(), parent);
        e->node()->GetComponent<engine::RectTransform>()->anchoredPosition = {
            0, -LeaderboardElement::kHeight * static_cast<float>(elements.size())};
        elements.push_back(e);
    }
    // Rows come best last; the best fills the top element.
    playerElement_ = -1;
    rowCount_ = n;
    for (int r = 0; r < n; ++r) {
        // Turns the order round: with 5 rows, r = 4 goes to element 0 and r = 0 to element 4.
        const int e = n - 1 - r;
        if (LeaderboardElement* row = elements[static_cast<size_t>(e)].Get())
            row->Setup(e, rows[static_cast<size_t>(r)], r == p);
        if (r == p) playerElement_ = e;
    }
    // Rows left from a longer list are hidden, not destroyed.
    for (size_t e = static_cast<size_t>(n); e < elements.size(); ++e)
        if (LeaderboardElement* row = elements[e].Get()) row->node()->SetActive(false);

    const float rowHeight = templ->node()->GetComponent<engine::RectTransform>()->LocalRect().height;
    const float viewHeight = view->node()->GetComponent<engine::RectTransform>()->LocalRect().height;
    engine::RectTransform* content = view->content.Get();
    content->sizeDelta = {kViewSize.x, rowHeight * static_cast<float>(n)};
    // Moves the content up until the top of the player's row is at mid-view: for element 10, with
    // rows of 100 and a view of 920, that is 1000 - 460 = 540.
    content->anchoredPosition = {0, rowHeight * static_cast<float>(playerElement_) - viewHeight * 0.5f};
    // Near either end the row cannot sit mid-view: keep the content over the view.
    view->Clamp();
}

}  // namespace game
