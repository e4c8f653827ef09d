#pragma once
// The current division of the local league: the fake opponents and the player's own red row,
// best score at the top, scrolled so the player's row is in view. Opening it first opens the next
// division when the player has passed the top score.
#include <vector>

#include "engine/scene/Handle.h"
#include "framework/ui/UIElements.h"

namespace engine {
class Label;
class Node;
class Scene;
class ScrollRect;
}  // namespace engine

namespace game {

class LeaderboardElement;

class LeaderboardUI : public framework::UI_Panel {
public:
    static constexpr const char* kDivisionFormat = "Division {0}";

    engine::Handle<LeaderboardElement> rowTemplate;  // `template` names the row template
    engine::Handle<engine::ScrollRect> scroll;
    engine::Handle<engine::Label> division;
    std::vector<engine::Handle<LeaderboardElement>> elements;  // top row first

    static void Build(engine::Scene& scene, engine::Node* element);

    void OnEnable() override;

    // The element index of the player's row (0 is the top), -1 before the first opening.
    int PlayerElement() const { return playerElement_; }
    // The player's place as the row shows it ("1." for the top).
    int PlayerPlace() const { return playerElement_ + 1; }
    int RowCount() const { return rowCount_; }

private:
    int playerElement_ = -1;
    int rowCount_ = 0;
};

}  // namespace game
