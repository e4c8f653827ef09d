#pragma once
// A CPU-side image that the backend uploads on first use and again after each change (version):
// RGBA8, or coverage alone (white with one alpha byte a pixel, a quarter of the memory, for
// glyph atlases). Textures are made at run time; nothing is loaded from image files. A painted
// texture makes its pixels when they are first read (the upload, mostly): a picture that nothing
// draws, as in a headless run, costs neither the time nor the memory.
#include <cstdint>
#include <functional>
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

    // Writes the pixels (laid out as Pixels()); they hold what earlier paints left.
    using Paint = std::function<void(std::vector<uint8_t>& pixels)>;

    Texture(int width, int height, std::string name = {}, Format format = Format::Rgba8);
    // Pixels start white (as a new texture's) and `paint` fills them on first use.
    static std::shared_ptr<Texture> Painted(int width, int height, std::string name, Paint paint,
                                            Format format = Format::Rgba8);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    uint64_t Id() const { return id_; }
    uint64_t Version() const { return version_; }
    Format PixelFormat() const { return format_; }
    int BytesPerPixel() const { return format_ == Format::Rgba8 ? 4 : 1; }

    // Rows run bottom to top, as GL reads them; BytesPerPixel() bytes per pixel.
    std::vector<uint8_t>& Pixels() {
        RunPaints();
        return pixels_;
    }
    const std::vector<uint8_t>& Pixels() const {
        RunPaints();
        return pixels_;
    }
    // Paints over the pixels at their next use; a texture already made counts as changed.
    void PaintLater(Paint paint);
    // False while paints wait (and a painted texture holds no pixels yet).
    bool Painted() const { return paints_.empty(); }
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    void Fill(Color c);
    // Call after writing Pixels() directly.
    void MarkChanged() { ++version_; }

    Filter filter = Filter::Linear;
    Wrap wrap = Wrap::Clamp;
    bool mipmaps = false;

private:
    size_t ByteCount() const;
    void RunPaints() const;

    int width_, height_;
    std::string name_;
    uint64_t id_;
    uint64_t version_ = 1;
    Format format_;
    mutable std::vector<uint8_t> pixels_;
    mutable std::vector<Paint> paints_;
};

// A rectangle of a texture (uv in 0..1, y up) with a pivot, as sprites and images use it.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect uv{0, 0, 1, 1};
    Vec2 pivot{0.5f, 0.5f};
    bool Valid() const { return texture != nullptr; }
};

}  // namespace engine
