// Deflating in pieces must give one zlib stream that inflates to the input, checksum included.
#ifdef SPINWARD_ZLIB
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "engine/render/ParallelDeflate.h"

namespace {

// Rows of a picture-like pattern with some noise, so that every piece has matches and literals.
std::vector<unsigned char> Pattern(size_t size) {
    std::vector<unsigned char> v(size);
    uint32_t x = 12345;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1664525u + 1013904223u;
        v[i] = static_cast<unsigned char>((i / 7) % 251 ^ ((x >> 28) & 3));
    }
    return v;
}

std::vector<unsigned char> Inflate(const std::vector<unsigned char>& z, size_t size) {
    std::vector<unsigned char> out(size + 1);
    uLongf length = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &length, z.data(), static_cast<uLong>(z.size())) != Z_OK) return {1, 2, 3};
    out.resize(length);
    return out;
}

TEST(ParallelDeflate, InflatesToTheInputForAnySizeAndNumberOfPieces) {
    struct Case {
        size_t size;
        int pieces;
        int level;
    };
    const Case cases[] = {
        {0, 4, 1},                   // nothing: one empty part still ends the stream
        {1, 8, 1},                   // smaller than a part: one piece
        {64 * 1024 * 3 + 17, 3, 1},  // the last part takes the remainder
        {64 * 1024 * 8 + 5, 8, 1},
        {300000, 4, 9},  // another level, another header
        {200000, 1, 6},  // one piece: plain deflate
    };
    for (const Case& c : cases) {
        const std::vector<unsigned char> data = Pattern(c.size);
        const std::vector<unsigned char> z =
            engine::ParallelDeflate(data.data(), data.size(), c.level, c.pieces);
        ASSERT_FALSE(z.empty()) << c.size;
        EXPECT_EQ(Inflate(z, c.size), data) << c.size << " bytes in " << c.pieces << " pieces";
    }
}

}  // namespace
#endif
