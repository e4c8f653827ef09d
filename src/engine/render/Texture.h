#pragma once
// A CPU-side image that the backend uploads on first use and again after each change (version):
// RGBA8, or coverage alone (white with one alpha byte a pixel, a quarter of the memory, for
// glyph atlases). Textures are made at run time; nothing is loaded from image files.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec.h"

namespace engine {

class Texture {
public:
    enum class Filter { Linear, Nearest };
    enum class Wrap { Clamp, Repeat };
    enum class Format { Rgba8, Coverage8 };

    Texture(int width, int height, std::string name = {}, Format format = Format::Rgba8);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    uint64_t Id() const { return id_; }
    uint64_t Version() const { return version_; }
    Format PixelFormat() const { return format_; }
    int BytesPerPixel() const { return format_ == Format::Rgba8 ? 4 : 1; }

    // Rows run bottom to top, as GL reads them; BytesPerPixel() bytes per pixel.
    std::vector<uint8_t>& Pixels() { return pixels_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    void Fill(Color c);
    // Call after writing Pixels() directly.
    void MarkChanged() { ++version_; }

    Filter filter = Filter::Linear;
    Wrap wrap = Wrap::Clamp;
    bool mipmaps = false;

private:
    int width_, height_;
    std::string name_;
    uint64_t id_;
    uint64_t version_ = 1;
    Format format_;
    std::vector<uint8_t> pixels_;
};

// A rectangle of a texture (uv in 0..1, y up) with a pivot, as sprites and images use it.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect uv{0, 0, 1, 1};
    Vec2 pivot{0.5f, 0.5f};
    bool Valid() const { return texture != nullptr; }
};

}  // namespace engine
