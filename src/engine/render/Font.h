#pragma once
// A TrueType font with a glyph atlas (stb_truetype) and the metrics text layout needs. The
// metrics and the glyphs' places come from the font file alone, so layout and measuring work
// headless; the atlas's pixels are painted when it is first drawn (or read). Sizes are pixels of the baked
// size; layout scales them to the size asked for.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

class Font {
public:
    struct Glyph {
        float advance = 0;
        Rect quad;  // relative to the pen on the baseline, y up, in baked pixels
        Rect uv;    // y up
        bool visible = false;
    };

    // Reads and bakes the font; on a missing or broken file logs "Font not loaded: <path>" and
    // answers a font that measures every character as half an em and draws nothing.
    static std::shared_ptr<Font> Load(const std::string& path, float bakeSize = 44);
    // DejaVu Sans: $SPINWARD_FONT, else the system's fonts-dejavu-core file. Loaded once.
    static std::shared_ptr<Font> Default();
    static const char* DefaultPath();

    bool Ok() const { return ok_; }
    float BakeSize() const { return bakeSize_; }
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }  // negative: below the baseline
    float LineGap() const { return lineGap_; }
    // The glyph of a code point; characters the atlas lacks answer the glyph of '?'. The first
    // letter beyond Latin-1 asks the atlas to paint those letters.
    const Glyph& Find(uint32_t codepoint) const;
    bool Has(uint32_t codepoint) const { return glyphs_.count(codepoint) != 0; }
    // Kerning between two code points, baked pixels.
    float Kerning(uint32_t a, uint32_t b) const;
    const std::shared_ptr<Texture>& Atlas() const { return atlas_; }

private:
    Font() = default;
    bool Bake(const std::string& path);

    bool ok_ = false;
    float bakeSize_ = 44;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    float kernScale_ = 0;
    std::shared_ptr<void> info_;  // the tables kerning reads and stb's view of them
    std::unordered_map<uint32_t, Glyph> glyphs_;
    Glyph fallback_;
    std::shared_ptr<Texture> atlas_;
    mutable Texture::Paint paintLetters_;  // until the first added letter is looked up
};

}  // namespace engine
