/*
 * Builds widgets by stacking small steps: a node with a rectangle first, then a graphic on it,
 * then the button parts. Place underlies Box and Text, Fill underlies Backdrop, and CaptionButton
 * joins Box, Text and MakeButton. The component is returned so that a caller can adjust it
 * further. CaptionButton and CaptionOf share one convention, the child name "Label", and must
 * change together.
 */
#include "game/ui/UiKit.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/HapticUIButton.h"
#include "game/ui/TypeScale.h"

namespace game::ui {

engine::RectTransform* Place(engine::Scene& scene, engine::Node* parent, const std::string& name,
                             engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    auto* r = scene.CreateNode(name, parent)->AddComponent<engine::RectTransform>();
    // With both anchors on one point the rectangle does not stretch, so sizeDelta is its full
    // size. The pivot on the same point makes the offset run from like to like: anchor {1, 1} with
    // position {-20, -20} puts the top right corner 20 units inside the parent's.
    r->anchorMin = r->anchorMax = r->pivot = anchor;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return r;
}

engine::RectTransform* Fill(engine::Scene& scene, engine::Node* parent, const std::string& name) {
    auto* r = scene.CreateNode(name, parent)->AddComponent<engine::RectTransform>();
    r->Stretch();
    return r;
}

engine::Image* Box(engine::Scene& scene, engine::Node* parent, const std::string& name, engine::Vec2 anchor,
                   engine::Vec2 position, engine::Vec2 size, engine::Color color) {
    auto* image = Place(scene, parent, name, anchor, position, size)->node()->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

void Outline(engine::Scene& scene, engine::Node* parent, float thickness, engine::Color color) {
    struct Edge {
        const char* name;
        engine::Vec2 anchorMin, anchorMax;
        engine::Vec2 size;
    };
    // The zero in each size lies along the stretched axis: the bar takes the parent's whole length
    // there and adds nothing to it.
    const Edge edges[] = {{"Top", {0, 1}, {1, 1}, {0, thickness}},
                          {"Bottom", {0, 0}, {1, 0}, {0, thickness}},
                          {"Left", {0, 0}, {0, 1}, {thickness, 0}},
                          {"Right", {1, 0}, {1, 1}, {thickness, 0}}};
    // For "Top" the x anchors differ (0 and 1), giving pivot x 0.5, while both y anchors are 1,
    // giving pivot y 1: the bar hangs down from the top edge.
    for (const Edge& e : edges) {
        auto* r = scene.CreateNode(e.name, parent)->AddComponent<engine::RectTransform>();
        r->anchorMin = e.anchorMin;
        r->anchorMax = e.anchorMax;
        // Inside the parent: each bar's pivot on the edge it lines.
        r->pivot = {e.anchorMin.x == e.anchorMax.x ? e.anchorMin.x : 0.5f,
                    e.anchorMin.y == e.anchorMax.y ? e.anchorMin.y : 0.5f};
        r->sizeDelta = e.size;
        auto* image = r->node()->AddComponent<engine::Image>();
        image->color = color;
        // The frame must not take touches meant for what it surrounds.
        image->raycastTarget = false;
    }
}

engine::Image* Backdrop(engine::Scene& scene, engine::Node* parent) {
    auto* image = Fill(scene, parent, "Backdrop")->node()->AddComponent<engine::Image>();
    // Unlike on the outline's bars, raycastTarget keeps its default here, because the backdrop is
    // there to take touches.
    image->color = UiColors::Backdrop;
    return image;
}

engine::Label* Text(engine::Scene& scene, engine::Node* parent, const std::string& name, engine::Vec2 anchor,
                    engine::Vec2 position, engine::Vec2 size, const std::string& text, float fontSize,
                    engine::Label::Align align) {
    auto* label = Place(scene, parent, name, anchor, position, size)->node()->AddComponent<engine::Label>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = align;
    label->verticalAlignment = engine::Label::VAlign::Middle;
    label->color = UiColors::Text;
    return label;
}

engine::Button* MakeButton(engine::Node& node) {
    // Ahead of the button, so the tap is felt even when the click closes the button's screen.
    node.AddComponent<framework::HapticUIButton>();
    return node.AddComponent<engine::Button>();
}

engine::Button* CaptionButton(engine::Scene& scene, engine::Node* parent, const std::string& name,
                              engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                              const std::string& caption, engine::Color color) {
    engine::Image* box = Box(scene, parent, name, anchor, position, size, color);
    engine::Node* n = box->node();
    // The label is as large as the box, and its font follows the box's height: 60 gives Body, 70
    // gives Heading, 124 gives Title. Text sets its own colour first, so the dark one is assigned
    // afterwards.
    Text(scene, n, "Label", {0.5f, 0.5f}, {0, 0}, size, caption, TypeScale::ForButton(size.y))->color =
        UiColors::TextDark;
    return MakeButton(*n);
}

engine::Label* CaptionOf(engine::Button* button) {
    // A null button gives null, as does one without a "Label" child. Only direct children are
    // searched, and the first of that name ends the search.
    if (!button) return nullptr;
    for (engine::Node* child : button->node()->Children())
        if (child->Name() == "Label") return child->GetComponent<engine::Label>();
    return nullptr;
}

}  // namespace game::ui
