#include "engine/render/Font.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {
namespace {

constexpr int kAtlasWidth = 2048;
constexpr int kAtlasHeight = 2048;

// The letters of names players type beyond Latin-1: Latin Extended-A, Greek and Cyrillic (as far
// as the font has them). Baked without oversampling, so they fit beside the sharper main set.
const struct {
    int first, last;
} kLetterRanges[] = {{0x0100, 0x017F}, {0x0370, 0x03FF}, {0x0400, 0x045F}, {0x0490, 0x04FF}};

// Beyond Latin-1: the punctuation and symbols the game's texts use.
const int kExtraCodepoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026,
                                0x2190, 0x2191, 0x2192, 0x2193, 0x2212, 0x221E, 0x2605, 0x2606,
                                0x2665, 0x2713, 0x2715, 0x25B2, 0x25BC, 0x25CF, 0x2694, 0x26A1};

}  // namespace

const char* Font::DefaultPath() {
    if (const char* env = std::getenv("SPINWARD_FONT"); env && *env) return env;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::shared_ptr<Font> Font::Default() {
    static const std::shared_ptr<Font> font = Load(DefaultPath());
    return font;
}

std::shared_ptr<Font> Font::Load(const std::string& path, float bakeSize) {
    std::shared_ptr<Font> font(new Font());
    font->bakeSize_ = bakeSize > 4 ? bakeSize : 44;
    if (!font->Bake(path)) {
        Log::Error("Font not loaded: " + path);
        font->ok_ = false;
        font->glyphs_.clear();
        font->ascent_ = font->bakeSize_ * 0.8f;
        font->descent_ = -font->bakeSize_ * 0.2f;
        font->lineGap_ = 0;
        font->fallback_ = Glyph{font->bakeSize_ * 0.5f, {}, {}, false};
    }
    return font;
}

bool Font::Bake(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (file_.empty()) return false;
    auto info = std::make_shared<stbtt_fontinfo>();
    if (!stbtt_InitFont(info.get(), file_.data(), stbtt_GetFontOffsetForIndex(file_.data(), 0))) return false;
    info_ = info;

    const float scale = stbtt_ScaleForPixelHeight(info.get(), bakeSize_);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info.get(), &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = static_cast<float>(descent) * scale;
    lineGap_ = static_cast<float>(gap) * scale;
    kernScale_ = scale;

    // Packed straight into the atlas's coverage bytes, top row first as stb writes them.
    auto atlas =
        std::make_shared<Texture>(kAtlasWidth, kAtlasHeight, "FontAtlas", Texture::Format::Coverage8);
    std::vector<uint8_t>& alpha = atlas->Pixels();
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, alpha.data(), kAtlasWidth, kAtlasHeight, 0, 1, nullptr)) return false;
    stbtt_PackSetOversampling(&pc, 2, 2);
    std::vector<int> codepoints;
    for (int c = 32; c < 127; ++c) codepoints.push_back(c);
    for (int c = 160; c < 256; ++c) codepoints.push_back(c);
    for (int c : kExtraCodepoints)
        if (stbtt_FindGlyphIndex(info.get(), c) != 0) codepoints.push_back(c);
    const size_t mainCount = codepoints.size();
    for (const auto& r : kLetterRanges)
        for (int c = r.first; c <= r.last; ++c)
            if (stbtt_FindGlyphIndex(info.get(), c) != 0) codepoints.push_back(c);
    std::vector<stbtt_packedchar> packed(codepoints.size());
    stbtt_pack_range ranges[2]{};
    for (int i = 0; i < 2; ++i) {
        const size_t first = i == 0 ? 0 : mainCount;
        ranges[i].font_size = bakeSize_;
        ranges[i].array_of_unicode_codepoints = codepoints.data() + first;
        ranges[i].num_chars = static_cast<int>((i == 0 ? mainCount : codepoints.size()) - first);
        ranges[i].chardata_for_range = packed.data() + first;
    }
    int packedOk = stbtt_PackFontRanges(&pc, file_.data(), 0, &ranges[0], 1);
    stbtt_PackSetOversampling(&pc, 1, 1);
    packedOk = stbtt_PackFontRanges(&pc, file_.data(), 0, &ranges[1], 1) && packedOk;
    stbtt_PackEnd(&pc);
    if (!packedOk) Log::Warning("Font atlas too small, some glyphs missing: " + path);

    // Texture rows run bottom to top.
    for (int y = 0; y < kAtlasHeight / 2; ++y)
        std::swap_ranges(alpha.begin() + static_cast<std::ptrdiff_t>(y) * kAtlasWidth,
                         alpha.begin() + static_cast<std::ptrdiff_t>(y + 1) * kAtlasWidth,
                         alpha.begin() + static_cast<std::ptrdiff_t>(kAtlasHeight - 1 - y) * kAtlasWidth);
    atlas->MarkChanged();
    atlas_ = std::move(atlas);

    for (size_t i = 0; i < codepoints.size(); ++i) {
        float penX = 0, penY = 0;
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(packed.data(), kAtlasWidth, kAtlasHeight, static_cast<int>(i), &penX, &penY, &q,
                            0);
        Glyph g;
        g.advance = packed[i].xadvance;
        // stb's quads run y down from the baseline; ours run y up.
        g.quad = Rect::MinMax({q.x0, -q.y1}, {q.x1, -q.y0});
        g.uv = Rect::MinMax({q.s0, 1 - q.t1}, {q.s1, 1 - q.t0});
        g.visible = q.x1 > q.x0 && q.y1 > q.y0;
        glyphs_[static_cast<uint32_t>(codepoints[i])] = g;
    }
    fallback_ = glyphs_.count('?') ? glyphs_['?'] : Glyph{bakeSize_ * 0.5f, {}, {}, false};
    ok_ = true;
    return true;
}

const Font::Glyph& Font::Find(uint32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    return it != glyphs_.end() ? it->second : fallback_;
}

float Font::Kerning(uint32_t a, uint32_t b) const {
    if (!info_) return 0;
    auto* info = static_cast<stbtt_fontinfo*>(info_.get());
    return static_cast<float>(stbtt_GetCodepointKernAdvance(info, static_cast<int>(a), static_cast<int>(b))) *
           kernScale_;
}

}  // namespace engine
