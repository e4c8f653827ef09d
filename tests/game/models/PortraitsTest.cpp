// The faces drawn in code and the picture names content gives them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/models/Portraits.h"

namespace {

using namespace game::models;

// Every pixel's bytes, to tell two pictures apart.
std::vector<uint8_t> PixelsOf(const engine::Sprite& s) {
    return s.Valid() ? s.texture->Pixels() : std::vector<uint8_t>{};
}

TEST(PortraitsTest, EveryPortraitIsItsOwnFaceAndIndicesWrap) {
    std::set<std::vector<uint8_t>> faces;
    for (int i = 0; i < kPortraitCount; ++i) faces.insert(PixelsOf(Portrait(i)));
    EXPECT_EQ(faces.size(), static_cast<size_t>(kPortraitCount));
    EXPECT_EQ(Portrait(kPortraitCount).texture, Portrait(0).texture);
    EXPECT_EQ(Portrait(-1).texture, Portrait(kPortraitCount - 1).texture);
    // A round frame: the corners are clear, the middle is not.
    const auto& t = *Portrait(0).texture;
    EXPECT_EQ(t.GetPixel(0, 0).a, 0);
    EXPECT_GT(t.GetPixel(t.Width() / 2, t.Height() / 2).a, 0.99f);
}

TEST(PortraitsTest, PictureNamesResolveToTheirDrawings) {
    const engine::Color blue{0.25f, 0.44f, 0.75f};
    EXPECT_EQ(PictureNamed("Portraits/Portrait03").texture, Portrait(2).texture);
    EXPECT_EQ(PictureNamed("Kings/WardenIcon", blue).texture, KingIcon("Warden", blue).texture);
    EXPECT_EQ(PictureNamed("Kings/WardenPortrait", blue).texture, KingPortrait("Warden", blue).texture);
    EXPECT_NE(KingIcon("Warden", blue).texture, KingIcon("Warden", engine::Color::White()).texture);
    for (const char* bad : {"", "Portraits/Portrait", "Portraits/Portrait0", "Portraits/Portrait3x",
                            "Portraits/Portrait-1", "Kings/Icon", "Kings/Warden", "Buttons/Green"})
        EXPECT_FALSE(PictureNamed(bad).Valid()) << bad;
}

}  // namespace
