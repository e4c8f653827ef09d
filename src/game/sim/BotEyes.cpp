/*
 * Reads the running scene into plain views of cells, cards and buttons that the bot can decide on.
 * Board projects the grid's cells through the main camera, while Cards and Buttons walk the canvas
 * components and keep those that pass Reaches, a raycast through the event system. The views are
 * snapshots that hold raw pointers into the scene, so they are meant to be used within the same
 * look and fetched anew for the next.
 */
#include "game/sim/BotEyes.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardTile.h"
#include "game/board/Grid.h"
#include "game/board/GridElement.h"
#include "game/cards/CardElement.h"
#include "game/cards/CardElementDrag.h"

namespace game::sim {
namespace {

std::string Lower(std::string s) {
    // The cast matters: tolower is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A null node gives false, so a raycast that hits nothing reaches nothing.
bool IsAncestorOrSelf(const engine::Node* ancestor, const engine::Node* node) {
    for (const engine::Node* n = node; n; n = n->Parent())
        if (n == ancestor) return true;
    return false;
}

// Depth first, a node's own label before its children's. An inactive node hides its whole subtree,
// while a disabled label hides only its own text. Labels "Level" and "3" give "Level 3".
void CollectText(engine::Node* node, std::string& out) {
    if (!node || !node->ActiveInHierarchy()) return;
    if (auto* label = node->GetComponent<engine::Label>();
        label && label->IsActiveAndEnabled() && !label->text.empty()) {
        if (!out.empty()) out += ' ';
        out += label->text;
    }
    for (engine::Node* child : node->Children()) CollectText(child, out);
}

}  // namespace

bool BotEyes::CellPoint(const GridElement& cell, engine::Vec2& screen) const {
    engine::Camera* camera = engine::Camera::Main(scene_);
    if (!camera || !cell.node()) return false;
    const engine::Vec3 p = camera->WorldToScreenPoint(cell.node()->Position());
    screen = {p.x, p.y};
    // A point behind the camera can still project to coordinates inside the screen, hence the test
    // on z. The point is filled in even when the result is false; without a camera it is left as
    // it was.
    return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(engine::Screen::width()) &&
           p.y < static_cast<float>(engine::Screen::height());
}

std::vector<CellView> BotEyes::Board() const {
    std::vector<CellView> cells;
    Grid* grid = scene_.FindComponent<Grid>(true);
    if (!grid || !grid->node()->ActiveInHierarchy()) return cells;
    // Indices are given out in a pass of their own because a neighbour may come later in the grid.
    // Both passes skip empty handles, so a cell's index equals its position in the returned list,
    // which Bot relies on. The map's size is read before the new key goes in, so numbering starts
    // at 0.
    std::map<const GridElement*, int> indexOf;
    for (const engine::Handle<GridElement>& element : grid->elements)
        if (element) indexOf[element.Get()] = static_cast<int>(indexOf.size());
    for (const engine::Handle<GridElement>& element : grid->elements) {
        if (!element) continue;
        CellView view;
        view.cell = element.Get();
        view.index = indexOf[element.Get()];
        view.onScreen = CellPoint(*element, view.screen);
        if (BoardTile* tile = element->boardTile.Get()) {
            view.tileType = tile->tileType();
            if (!tile->cards.empty()) view.card = tile->cards.front().cardId.name;
            view.level = tile->tileLevel;
        }
        // Neighbours outside the grid's own list are dropped, so each index kept is valid in the
        // result.
        for (const engine::Handle<GridElement>& n : element->neighbors)
            if (n && indexOf.count(n.Get())) view.neighbours.push_back(indexOf[n.Get()]);
        cells.push_back(std::move(view));
    }
    return cells;
}

engine::Rect BotEyes::ScreenRect(engine::Node* node) {
    auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
    engine::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    // The empty rectangle makes Buttons skip the widget, as it has no width.
    if (!canvas) return {};
    return canvas->CanvasToScreenRect(rect->CanvasRect());
}

std::string BotEyes::TextUnder(engine::Node* node) {
    std::string text;
    CollectText(node, text);
    return text;
}

bool BotEyes::Reaches(engine::Node* node, engine::Vec2 screen) const {
    auto* events = scene_.FindComponent<engine::EventSystem>();
    if (!events || !node) return false;
    // A hit on a button's label counts for the button, since the label lies beneath it; a hit on a
    // popup covering it does not.
    return IsAncestorOrSelf(node, events->Raycast(screen));
}

// Looks at direct children of the canvases only. The first child of that name decides: if it is
// inactive, the search ends with null.
engine::Node* BotEyes::OpenScreen(const std::string& name) const {
    for (engine::Canvas* canvas : scene_.FindComponents<engine::Canvas>())
        for (engine::Node* child : canvas->node()->Children())
            if (child->Name() == name) return child->ActiveInHierarchy() ? child : nullptr;
    return nullptr;
}

std::vector<CardView> BotEyes::Cards(const std::string& screenName) const {
    std::vector<CardView> cards;
    engine::Node* screen = OpenScreen(screenName);
    if (!screen) return cards;
    for (CardElement* element : scene_.FindComponents<CardElement>()) {
        engine::Node* n = element->node();
        if (!element->IsActiveAndEnabled() || !IsAncestorOrSelf(screen, n)) continue;
        if (element->cardData().cardId.name.empty()) continue;
        CardView view;
        view.node = n;
        view.card = element->cardData();
        view.screen = element->ScreenCenter();
        if (!Reaches(n, view.screen)) continue;
        cards.push_back(std::move(view));
    }
    return cards;
}

bool BotEyes::DropPoint(engine::Vec2 cellScreen, engine::Vec2& pointer) {
    // The finger goes below the cell by a share of the screen height. If that share came to 100
    // pixels, a cell at y = 90 would need y = -10 and be refused.
    pointer = cellScreen -
              engine::Vec2{0, CardElementDrag::kPointerLift * static_cast<float>(engine::Screen::height())};
    return pointer.y >= 1 && pointer.x >= 1 && pointer.x < static_cast<float>(engine::Screen::width()) - 1;
}

std::vector<ButtonView> BotEyes::Buttons() const {
    std::vector<ButtonView> buttons;
    for (engine::Button* button : scene_.FindComponents<engine::Button>()) {
        if (!button->IsActiveAndEnabled() || !button->interactable) continue;
        ButtonView view;
        view.node = button->node();
        view.screen = ScreenRect(view.node);
        if (view.screen.width <= 0 || view.screen.height <= 0) continue;
        if (!Reaches(view.node, view.screen.Center())) continue;
        view.label = TextUnder(view.node);
        buttons.push_back(std::move(view));
    }
    return buttons;
}

bool BotEyes::FindButton(const std::string& text, ButtonView& out, const std::string& screenName) const {
    engine::Node* screen = screenName.empty() ? nullptr : OpenScreen(screenName);
    // A closed screen ends the search here; an empty name means the whole canvas.
    if (!screenName.empty() && !screen) return false;
    const std::string wanted = Lower(text);
    for (ButtonView& b : Buttons()) {
        // The whole label must match, so "play" does not find "Play again".
        if (Lower(b.label) != wanted || (screen && !IsAncestorOrSelf(screen, b.node))) continue;
        out = std::move(b);
        return true;
    }
    return false;
}

}  // namespace game::sim
