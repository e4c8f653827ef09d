#include "engine/render/Font.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>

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

namespace {

// The font file and stb's view of it, while the font is baked or its atlas painted.
struct FontFile {
    std::vector<uint8_t> bytes;
    stbtt_fontinfo info{};
};

std::shared_ptr<FontFile> ReadFontFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    auto file = std::make_shared<FontFile>();
    file->bytes.resize(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    if (file->bytes.empty() || !in.read(reinterpret_cast<char*>(file->bytes.data()),
                                        static_cast<std::streamsize>(file->bytes.size())))
        return nullptr;
    const unsigned char* data = file->bytes.data();
    if (!stbtt_InitFont(&file->info, data, stbtt_GetFontOffsetForIndex(data, 0))) return nullptr;
    return file;
}

// Kerning reads only the character map and the kerning tables, so the font keeps copies of those
// (about a twelfth of DejaVu Sans) with stb's view moved onto them rather than the whole file.
struct KerningTables {
    std::vector<uint8_t> bytes;
    stbtt_fontinfo info{};
};

// The offset and length of a table of the font's directory; false when it is absent or runs past
// the file.
bool FindTable(const FontFile& file, const char* tag, uint32_t& offset, uint32_t& length) {
    const std::vector<uint8_t>& d = file.bytes;
    const auto u16 = [&](size_t at) { return static_cast<uint32_t>(d[at] << 8 | d[at + 1]); };
    const auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
    const size_t start = static_cast<size_t>(file.info.fontstart);
    if (start + 12 > d.size()) return false;
    const uint32_t tables = u16(start + 4);
    for (uint32_t i = 0; i < tables; ++i) {
        const size_t entry = start + 12 + 16 * static_cast<size_t>(i);
        if (entry + 16 > d.size()) return false;
        if (std::memcmp(&d[entry], tag, 4) != 0) continue;
        offset = u32(entry + 8);
        length = u32(entry + 12);
        return offset <= d.size() && length <= d.size() - offset;
    }
    return false;
}

std::shared_ptr<KerningTables> KeepKerningTables(const FontFile& file) {
    auto kept = std::make_shared<KerningTables>();
    kept->info = file.info;
    // Each table is copied and the view's offset set to the copy; a table stb found but the
    // directory does not bound drops kerning rather than read past the copy.
    const auto keep = [&](const char* tag, int& at) {
        uint32_t offset = 0, length = 0;
        if (at == 0) return true;
        if (!FindTable(file, tag, offset, length) || static_cast<uint32_t>(at) < offset ||
            static_cast<uint32_t>(at) >= offset + length)
            return false;
        at = static_cast<int>(kept->bytes.size() + (static_cast<uint32_t>(at) - offset));
        kept->bytes.insert(kept->bytes.end(), file.bytes.begin() + offset,
                           file.bytes.begin() + offset + length);
        return true;
    };
    // stb reads the older kerning table only when the positioning table is missing.
    if (kept->info.gpos) kept->info.kern = 0;
    if (!keep("cmap", kept->info.index_map) || !keep("kern", kept->info.kern) ||
        !keep("GPOS", kept->info.gpos))
        return nullptr;
    kept->info.data = kept->bytes.data();
    return kept;
}

constexpr int kPadding = 1;

// One packing call of stb: the code points and their oversampling.
struct PackRange {
    std::vector<int> codepoints;
    int oversample = 1;
    std::vector<stbrp_rect> rects;
    std::vector<stbtt_packedchar> chars;
    stbtt_pack_range Stb() {
        stbtt_pack_range r{};
        r.array_of_unicode_codepoints = codepoints.data();
        r.num_chars = static_cast<int>(codepoints.size());
        r.chardata_for_range = chars.data();
        r.h_oversample = r.v_oversample = static_cast<unsigned char>(oversample);
        return r;
    }
};

// What stb's rendering into the packed rectangles writes for each glyph, worked out without
// rendering (stbtt_PackFontRangesRenderIntoRects), so that a font that is only measured never
// paints its atlas. The painting checks the two agree.
bool PlaceGlyphs(const stbtt_fontinfo& info, float size, PackRange& range) {
    const float scale = stbtt_ScaleForPixelHeight(&info, size);
    const float n = static_cast<float>(range.oversample);
    const float shift = -(n - 1) / (2 * n);
    bool ok = true;
    int missing = -1;
    for (size_t j = 0; j < range.codepoints.size(); ++j) {
        const stbrp_rect& r = range.rects[j];
        stbtt_packedchar& c = range.chars[j];
        if (!r.was_packed || (r.w == 0 && r.h == 0)) {
            if (r.was_packed && missing >= 0)
                c = range.chars[static_cast<size_t>(missing)];
            else
                ok = false;
            continue;
        }
        const int glyph = stbtt_FindGlyphIndex(&info, range.codepoints[j]);
        int advance = 0, lsb = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &advance, &lsb);
        stbtt_GetGlyphBitmapBox(&info, glyph, scale * n, scale * n, &x0, &y0, &x1, &y1);
        const int x = r.x + kPadding, y = r.y + kPadding, w = r.w - kPadding, h = r.h - kPadding;
        c.x0 = static_cast<unsigned short>(x);
        c.y0 = static_cast<unsigned short>(y);
        c.x1 = static_cast<unsigned short>(x + w);
        c.y1 = static_cast<unsigned short>(y + h);
        c.xadvance = scale * static_cast<float>(advance);
        c.xoff = static_cast<float>(x0) / n + shift;
        c.yoff = static_cast<float>(y0) / n + shift;
        c.xoff2 = static_cast<float>(x0 + w) / n + shift;
        c.yoff2 = static_cast<float>(y0 + h) / n + shift;
        if (glyph == 0) missing = static_cast<int>(j);
    }
    return ok;
}

bool SameChar(const stbtt_packedchar& a, const stbtt_packedchar& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1 && a.xadvance == b.xadvance &&
           a.xoff == b.xoff && a.yoff == b.yoff && a.xoff2 == b.xoff2 && a.yoff2 == b.yoff2;
}

// Renders the range's packed glyphs into the atlas's coverage bytes, from the font file read
// again (a font that is only measured keeps none of it). The atlas's rows run bottom to top and
// stb writes top first, so it starts at the top row and steps down.
void PaintRange(const std::string& path, float size, PackRange range, std::vector<uint8_t>& alpha) {
    const std::shared_ptr<FontFile> file = ReadFontFile(path);
    if (!file) {
        Log::Error("Font atlas: cannot read the font again: " + path);
        return;
    }
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, nullptr, kAtlasWidth, kAtlasHeight, 0, kPadding, nullptr)) return;
    pc.pixels = alpha.data() + static_cast<std::ptrdiff_t>(kAtlasHeight - 1) * kAtlasWidth;
    pc.stride_in_bytes = -kAtlasWidth;
    const std::vector<stbtt_packedchar> placed = range.chars;
    stbtt_pack_range r = range.Stb();
    r.font_size = size;
    stbtt_PackFontRangesRenderIntoRects(&pc, &file->info, &r, 1, range.rects.data());
    stbtt_PackEnd(&pc);
    for (size_t j = 0; j < placed.size(); ++j)
        if (!SameChar(placed[j], range.chars[j])) {
            Log::Error("Font atlas: the painted glyphs are not where their metrics put them");
            return;
        }
}

bool IsAddedLetter(uint32_t codepoint) {
    for (const auto& r : kLetterRanges)
        if (codepoint >= static_cast<uint32_t>(r.first) && codepoint <= static_cast<uint32_t>(r.last))
            return true;
    return false;
}

}  // namespace

bool Font::Bake(const std::string& path) {
    const std::shared_ptr<FontFile> file = ReadFontFile(path);
    if (!file) return false;
    const stbtt_fontinfo* info = &file->info;
    info_ = KeepKerningTables(*file);

    const float scale = stbtt_ScaleForPixelHeight(info, bakeSize_);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = static_cast<float>(descent) * scale;
    lineGap_ = static_cast<float>(gap) * scale;
    kernScale_ = scale;

    // Two packing calls, in this order: the main set sharper (2x2 oversampling), then the letters.
    std::vector<PackRange> ranges(2);
    ranges[0].oversample = 2;
    for (int c = 32; c < 127; ++c) ranges[0].codepoints.push_back(c);
    for (int c = 160; c < 256; ++c) ranges[0].codepoints.push_back(c);
    for (int c : kExtraCodepoints)
        if (stbtt_FindGlyphIndex(info, c) != 0) ranges[0].codepoints.push_back(c);
    for (const auto& r : kLetterRanges)
        for (int c = r.first; c <= r.last; ++c)
            if (stbtt_FindGlyphIndex(info, c) != 0) ranges[1].codepoints.push_back(c);

    // Only the places now; the pixels when the atlas is first drawn.
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, nullptr, kAtlasWidth, kAtlasHeight, 0, kPadding, nullptr)) return false;
    bool packedOk = true;
    for (PackRange& range : ranges) {
        range.rects.resize(range.codepoints.size());
        range.chars.resize(range.codepoints.size());
        stbtt_PackSetOversampling(&pc, static_cast<unsigned>(range.oversample),
                                  static_cast<unsigned>(range.oversample));
        stbtt_pack_range r = range.Stb();
        r.font_size = bakeSize_;
        const int n = stbtt_PackFontRangesGatherRects(&pc, info, &r, 1, range.rects.data());
        stbtt_PackFontRangesPackRects(&pc, range.rects.data(), n);
        packedOk = PlaceGlyphs(*info, bakeSize_, range) && packedOk;
    }
    stbtt_PackEnd(&pc);
    if (!packedOk) Log::Warning("Font atlas too small, some glyphs missing: " + path);

    for (const PackRange& range : ranges)
        for (size_t i = 0; i < range.codepoints.size(); ++i) {
            float penX = 0, penY = 0;
            stbtt_aligned_quad q;
            stbtt_GetPackedQuad(range.chars.data(), kAtlasWidth, kAtlasHeight, static_cast<int>(i), &penX,
                                &penY, &q, 0);
            Glyph g;
            g.advance = range.chars[i].xadvance;
            // stb's quads run y down from the baseline; ours run y up.
            g.quad = Rect::MinMax({q.x0, -q.y1}, {q.x1, -q.y0});
            g.uv = Rect::MinMax({q.s0, 1 - q.t1}, {q.s1, 1 - q.t0});
            g.visible = q.x1 > q.x0 && q.y1 > q.y0;
            glyphs_[static_cast<uint32_t>(range.codepoints[i])] = g;
        }
    // The main set when the atlas is first drawn; the added letters, which only typed names use,
    // when one of them is first looked up.
    const float size = bakeSize_;
    atlas_ = Texture::Painted(
        kAtlasWidth, kAtlasHeight, "FontAtlas",
        [path, size, main = std::move(ranges[0])](std::vector<uint8_t>& alpha) {
            std::fill(alpha.begin(), alpha.end(), uint8_t{0});
            PaintRange(path, size, main, alpha);
        },
        Texture::Format::Coverage8);
    paintLetters_ = [path, size, letters = std::move(ranges[1])](std::vector<uint8_t>& alpha) {
        PaintRange(path, size, letters, alpha);
    };
    fallback_ = glyphs_.count('?') ? glyphs_['?'] : Glyph{bakeSize_ * 0.5f, {}, {}, false};
    ok_ = true;
    return true;
}

const Font::Glyph& Font::Find(uint32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    if (it == glyphs_.end()) return fallback_;
    if (paintLetters_ && IsAddedLetter(codepoint)) atlas_->PaintLater(std::exchange(paintLetters_, {}));
    return it->second;
}

float Font::Kerning(uint32_t a, uint32_t b) const {
    if (!info_) return 0;
    const stbtt_fontinfo* info = &static_cast<const KerningTables*>(info_.get())->info;
    return static_cast<float>(stbtt_GetCodepointKernAdvance(info, static_cast<int>(a), static_cast<int>(b))) *
           kernScale_;
}

}  // namespace engine
