#pragma once
// What the bot sees, and only that: the board's cells where the main camera shows them with the
// tile standing on each, and the buttons and labels on the canvas where a finger would touch them.
// Screen points are in pixels, origin bottom left, y up, as pointer events carry them.
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vec.h"
#include "game/content/CardId.h"
#include "game/content/CardTypes.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace game {
class GridElement;
}

namespace game::sim {

// One board cell as the screen shows it.
struct CellView {
    GridElement* cell = nullptr;
    int index = 0;        // board order
    engine::Vec2 screen;  // the cell's centre on the screen
    bool onScreen = false;
    TileType tileType = TileType::Empty;
    std::string card;  // the card that made the tile; empty for an empty cell
    int level = 0;
    std::vector<int> neighbours;  // board indices
};

// A card as a screen shows it: the hand's cards, the offered ones.
struct CardView {
    engine::Node* node = nullptr;
    CardData card;
    engine::Vec2 screen;  // its centre
};

// A pressable widget as the screen shows it.
struct ButtonView {
    engine::Node* node = nullptr;
    std::string label;  // the text on it (its labels joined by spaces)
    engine::Rect screen;
};

class BotEyes {
public:
    explicit BotEyes(engine::Scene& scene) : scene_(scene) {}

    // Every cell of the player's board, in board order; empty without a board or a camera.
    std::vector<CellView> Board() const;
    // Where a cell's centre is on the screen now; false when no camera shows it.
    bool CellPoint(const GridElement& cell, engine::Vec2& screen) const;
    // The cards an open screen shows that a touch at their centre reaches, in tree order.
    std::vector<CardView> Cards(const std::string& screenName) const;
    // Where the finger lifts so that the card it drags tests the cell at that screen point (the
    // card looks a little above the finger); false when that is off the screen.
    static bool DropPoint(engine::Vec2 cellScreen, engine::Vec2& pointer);
    // Every enabled, interactable button on the canvas that a touch at its centre would reach.
    std::vector<ButtonView> Buttons() const;
    // The first such button whose label reads the text (case-insensitive), on the open screen of
    // that name when one is given; false when none.
    bool FindButton(const std::string& text, ButtonView& out, const std::string& screenName = {}) const;
    // The canvas's screen of that name (a panel, popup or overlay) while it is open; else null.
    engine::Node* OpenScreen(const std::string& name) const;
    // Whether the widget tree under the node would take a touch at the screen point.
    bool Reaches(engine::Node* node, engine::Vec2 screen) const;
    // The texts shown under a node, in tree order, joined by spaces.
    static std::string TextUnder(engine::Node* node);
    // A widget's rectangle on the screen; empty without a canvas.
    static engine::Rect ScreenRect(engine::Node* node);

private:
    engine::Scene& scene_;
};

}  // namespace game::sim
