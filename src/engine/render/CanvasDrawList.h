#pragma once
// The 2D layer drawn over the 3D view: coloured rectangles, images with a fill amount and rich
// text, in screen pixels (origin bottom left, y up, as Camera screen points). Commands are kept
// in order; consecutive ones with the same texture and clip share one draw call.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Mesh.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace engine {

struct ImageFill {
    enum class Method { Horizontal, Vertical, Radial360 };
    Method method = Method::Horizontal;
    float amount = 1;
    // Horizontal: from the left (else the right); Vertical: from the bottom (else the top);
    // Radial360: from the top, clockwise (else counter-clockwise).
    bool fromStart = true;
};

class CanvasDrawList {
public:
    struct Vertex {
        float x, y, u, v;
        Color32 color;
    };
    struct Command {
        std::shared_ptr<Texture> texture;
        uint32_t firstIndex;
        uint32_t indexCount;
        std::optional<Rect> clip;
    };

    void FillRect(const Rect& r, Color c);
    void DrawImage(const Rect& r, const Sprite& sprite, Color tint = Color::White(),
                   const ImageFill& fill = {});
    // A laid-out text placed in a box by the style's alignment; alpha multiplies its colours.
    void DrawText(const TextLayout& layout, const Rect& box, const TextStyle& style, const Font& font,
                  float alpha = 1);
    // Lays out with the default font and draws; answers the text's size.
    Vec2 DrawText(std::string_view text, const Rect& box, const TextStyle& style);

    // Later commands draw only inside the rectangle (intersected with an outer clip).
    void PushClip(const Rect& r);
    void PopClip();

    void Clear();
    bool Empty() const { return commands_.empty(); }
    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    const std::vector<Command>& Commands() const { return commands_; }

    static const std::shared_ptr<Texture>& WhiteTexture();

private:
    void Begin(const std::shared_ptr<Texture>& texture);
    void Quad(const Rect& r, const Rect& uv, Color32 c);
    void Triangle(Vec2 a, Vec2 b, Vec2 c, Vec2 ua, Vec2 ub, Vec2 uc, Color32 col);

    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Command> commands_;
    std::vector<Rect> clips_;
};

}  // namespace engine
