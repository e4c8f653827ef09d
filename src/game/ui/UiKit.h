#pragma once
// The building blocks every screen is made of, in one look: rectangles placed by anchors, plain
// boxes, labels and buttons with a caption. Canvas units are reference units (720 x 1280 portrait).
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/ui/Label.h"
#include "game/ui/TypeScale.h"

namespace engine {
class Button;
class Image;
class Node;
class RectTransform;
class Scene;
}  // namespace engine

namespace game::ui {

struct UiColors {
    static constexpr engine::Color Backdrop{0.05f, 0.07f, 0.12f, 0.72f};
    static constexpr engine::Color Panel{0.12f, 0.16f, 0.26f, 1};
    static constexpr engine::Color PanelLight{0.2f, 0.26f, 0.4f, 1};
    static constexpr engine::Color Button{0.98f, 0.7f, 0.18f, 1};
    static constexpr engine::Color ButtonDisabled{0.5f, 0.5f, 0.52f, 1};
    static constexpr engine::Color ButtonBlue{0.22f, 0.5f, 0.95f, 1};
    static constexpr engine::Color Text{1, 1, 1, 1};
    static constexpr engine::Color TextDark{0.12f, 0.1f, 0.08f, 1};
    static constexpr engine::Color Good{0.35f, 0.85f, 0.35f, 1};
    static constexpr engine::Color Bad{0.92f, 0.28f, 0.22f, 1};
};

// A rectangle under `parent` anchored at `anchor` (a fraction of the parent), its pivot there too,
// offset by `position` and of `size`.
engine::RectTransform* Place(engine::Scene& scene, engine::Node* parent, const std::string& name,
                             engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
// A rectangle covering its parent.
engine::RectTransform* Fill(engine::Scene& scene, engine::Node* parent, const std::string& name);

engine::Image* Box(engine::Scene& scene, engine::Node* parent, const std::string& name, engine::Vec2 anchor,
                   engine::Vec2 position, engine::Vec2 size, engine::Color color);
// Four bars of `thickness` along the inside edges of `parent`, following its size: a frame that
// marks a thing without tinting it.
void Outline(engine::Scene& scene, engine::Node* parent, float thickness, engine::Color color);
// A box over the whole parent that takes the touches behind a dialog.
engine::Image* Backdrop(engine::Scene& scene, engine::Node* parent);

engine::Label* Text(engine::Scene& scene, engine::Node* parent, const std::string& name, engine::Vec2 anchor,
                    engine::Vec2 position, engine::Vec2 size, const std::string& text,
                    float fontSize = TypeScale::Body,
                    engine::Label::Align align = engine::Label::Align::Center);

// Makes `node` (a widget with a graphic) a button; like every button of the game it vibrates
// when tapped.
engine::Button* MakeButton(engine::Node& node);
// A coloured box with a centred caption (the caption's label is the button node's child "Label").
engine::Button* CaptionButton(engine::Scene& scene, engine::Node* parent, const std::string& name,
                              engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                              const std::string& caption, engine::Color color = UiColors::Button);
engine::Label* CaptionOf(engine::Button* button);

}  // namespace game::ui
