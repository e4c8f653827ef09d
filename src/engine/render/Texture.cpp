/*
 * Stores pixels and postpones paint callbacks until something reads them. Empty pixels_ means the
 * buffer is not made yet, and a non-empty paints_ means work is waiting; RunPaints settles both
 * before any access. Pixel writes and version changes are separate steps.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/render/Color32.h"

namespace engine {
namespace {

std::atomic<uint64_t> nextTextureId{1};

}  // namespace

Texture::Texture(int width, int height, std::string name, Format format)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      name_(std::move(name)),
      id_(nextTextureId++),
      format_(format) {
    pixels_.assign(ByteCount(), 255);
}

std::shared_ptr<Texture> Texture::Painted(int width, int height, std::string name, Paint paint,
                                          Format format) {
    // Built at 1 by 1 so the constructor does not allocate the full image; the real size is set
    // afterwards and the buffer emptied.
    auto t = std::make_shared<Texture>(1, 1, std::move(name), format);
    t->width_ = std::max(1, width);
    t->height_ = std::max(1, height);
    t->pixels_.clear();
    t->paints_.push_back(std::move(paint));
    return t;
}

size_t Texture::ByteCount() const {
    return static_cast<size_t>(width_) * static_cast<size_t>(height_) * static_cast<size_t>(BytesPerPixel());
}

void Texture::PaintLater(Paint paint) {
    // Only the first paint queued on existing pixels raises the version; later ones run in the
    // same pass.
    if (paints_.empty() && !pixels_.empty()) MarkChanged();
    paints_.push_back(std::move(paint));
}

void Texture::RunPaints() const {
    if (paints_.empty()) return;
    if (pixels_.empty()) pixels_.assign(ByteCount(), 255);
    // A paint must write only to the vector it is given: paints_ is still full here, so calling
    // Pixels() would start the loop again.
    for (Paint& p : paints_) p(pixels_);
    paints_.clear();
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    RunPaints();
    const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    const Color32 b = Color32::From(c);
    if (format_ == Format::Coverage8) {
        // Coverage keeps alpha alone; GetPixel returns it with white.
        pixels_[at] = b.a;
        return;
    }
    b.Store(&pixels_[at * 4]);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    RunPaints();
    const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    if (format_ == Format::Coverage8) return {1, 1, 1, pixels_[at] / 255.0f};
    const uint8_t* p = &pixels_[at * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::Fill(Color c) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel(x, y, c);
    // SetPixel leaves the version alone, so the whole fill counts as one change.
    MarkChanged();
}

}  // namespace engine
