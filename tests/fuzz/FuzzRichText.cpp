// The rich-text tag parser on any bytes: colour tags that nest, open or close wrongly, sprite
// numbers out of range, broken UTF-8.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<engine::RichChar> chars = engine::ParseRichText(text, engine::Color::White());
    const std::vector<engine::RichChar> plain = engine::ParseRichText(text, engine::Color::White(), false);
    // Without tags nothing is taken out, so the plain run is never shorter.
    if (plain.size() < chars.size()) __builtin_trap();
    (void)engine::StripRichText(text);
    return 0;
}
