/*
 * Draws the coin and gem from colour functions evaluated across a square, so neither needs an
 * image file. PaintIcon averages 16 samples per pixel into a texture; the two icon functions each
 * keep one such texture in a static and wrap it in a new sprite on every call. RegisterTextSprites
 * puts both sprites in the table for pictures inside text.
 */
#include "game/models/Icons.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Color32.h"
#include "engine/render/TextLayout.h"
#include "game/models/Palette.h"

namespace game::models {

// colourAt is captured by copy because the painting runs later, when the caller's function object
// may be gone.
std::shared_ptr<engine::Texture> PaintIcon(const char* name,
                                           const std::function<engine::Color(float, float)>& colourAt,
                                           int size) {
    // Painted when first drawn: most icons wait on screens a start does not show.
    return engine::Texture::Painted(size, size, name, [colourAt, size](std::vector<uint8_t>& pixels) {
        const float n = static_cast<float>(size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float r = 0, g = 0, b = 0, a = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) {
                        // Samples sit at the middle of each quarter pixel: at size 64, x = 0 and
                        // sx = 0 give 0.125 / 64 * 2 - 1, about -0.996.
                        const float u =
                            ((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4) / n) * 2 - 1;
                        const float v =
                            ((static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4) / n) * 2 - 1;
                        const engine::Color c = colourAt(u, v);
                        // Colours are weighted by alpha, so clear samples do not darken the edge.
                        r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                    }
                const size_t at = static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x);
                // With 4 of 16 samples opaque, the colour is divided by 4 and stays full while
                // alpha becomes 0.25. A pixel with no coverage skips the division by zero.
                engine::Color32::From(a > 0 ? engine::Color{r / a, g / a, b / a, a / 16}
                                            : engine::Color::Clear())
                    .Store(&pixels[at * 4]);
            }
    });
}

engine::Sprite CoinIcon() {
    static const auto tex = PaintIcon("Coin", [](float u, float v) {
        const float d = std::sqrt(u * u + v * v);
        if (d > 0.92f) return engine::Color::Clear();
        if (d > 0.8f) return engine::Color{0.75f, 0.5f, 0.08f, 1};
        // A raised rim and a light from the top left.
        const float shade = 0.85f + 0.15f * (v - u) * 0.5f;
        if (d > 0.62f && d < 0.68f) return engine::Color{0.85f, 0.6f, 0.1f, 1};
        return engine::Color{Palette::Gold.r * shade, Palette::Gold.g * shade, Palette::Gold.b * shade, 1};
    });
    return {tex, {0, 0, 1, 1}, {0.5f, 0.5f}};
}

engine::Sprite GemIcon() {
    static const auto tex = PaintIcon("Gem", [](float u, float v) {
        // A cut stone: a diamond outline, facets lighter on the upper left.
        if (std::fabs(u) / 0.85f + std::fabs(v - 0.1f) / 0.8f > 1) return engine::Color::Clear();
        // The facets split at 0.35, above the outline's widest line at v = 0.1.
        const bool upper = v > 0.35f;
        const bool left = u < 0;
        const float light = upper ? (left ? 1.0f : 0.85f) : (left ? 0.75f : 0.6f);
        return engine::Color{0.35f * light, 0.9f * light, 0.95f * light, 1};
    });
    return {tex, {0, 0, 1, 1}, {0.5f, 0.5f}};
}

void RegisterTextSprites() {
    engine::TextSprites::Set(0, CoinIcon());
    engine::TextSprites::Set(1, GemIcon());
}

}  // namespace game::models
