// Textures painted on first use: nothing is painted (or held) until a pixel is read.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace {

TEST(TextureTest, APaintedTexturePaintsOnceAtItsFirstReadOverWhite) {
    int paints = 0;
    std::vector<uint8_t> seen;
    auto t = engine::Texture::Painted(2, 1, "Icon", [&](std::vector<uint8_t>& px) {
        ++paints;
        // Copied before the write below, so the later check sees what the painter was handed: 2 x
        // 1 pixels of 4 bytes, eight bytes of 255.
        seen = px;
        px[0] = 10;  // red of the pixel at (0, 0)
    });
    EXPECT_EQ(t->Width(), 2);
    EXPECT_FALSE(t->Painted());
    EXPECT_EQ(paints, 0) << "made, not yet read";
    const uint64_t version = t->Version();

    // This read is what runs the painter; the byte 10 comes back as 10 / 255, about 0.039.
    EXPECT_NEAR(t->GetPixel(0, 0).r, 10 / 255.0f, 1e-6f);
    EXPECT_EQ(seen, std::vector<uint8_t>(8, 255)) << "a painted texture starts white, as a new one";
    EXPECT_TRUE(t->Painted());
    t->Pixels();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(t->Version(), version) << "the first paint is the texture's first content, not a change";
}

TEST(TextureTest, PaintsAddedLaterRunInOrderAtTheNextReadAndMarkAMadeTextureChanged) {
    engine::Texture t(1, 1, "Atlas", engine::Texture::Format::Coverage8);
    const uint64_t version = t.Version();
    std::string order;
    t.PaintLater([&](std::vector<uint8_t>& px) { order += "a", px[0] = 1; });
    // Builds on what the first paint left: 1, then 1 + 1 = 2. In the other order the first paint
    // would overwrite the result and leave 1.
    t.PaintLater([&](std::vector<uint8_t>& px) { order += "b", px[0] = static_cast<uint8_t>(px[0] + 1); });
    // The version moves when the paints are queued, before either has run.
    EXPECT_EQ(t.Version(), version + 1) << "one change for the paints that wait together";
    EXPECT_EQ(order, "");
    EXPECT_EQ(t.Pixels()[0], 2);
    EXPECT_EQ(order, "ab");
    t.Pixels();
    EXPECT_EQ(order, "ab");
}

}  // namespace
