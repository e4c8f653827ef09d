// Pictures of models: how they are framed, drawn and halved.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Picture.h"
#include "support/PictureBackend.h"

namespace {

using engine::Vec3;

TEST(PictureTest, HalvingAveragesCoverageAndKeepsTheColourOfWhatIsCovered) {
    engine::Texture big(4, 2);
    big.Fill(engine::Color::Clear());
    // Left block: one red pixel of four; right block: all opaque, half black and half white.
    big.SetPixel(0, 0, {1, 0, 0, 1});
    big.SetPixel(2, 0, {0, 0, 0, 1});
    big.SetPixel(3, 0, {0, 0, 0, 1});
    big.SetPixel(2, 1, {1, 1, 1, 1});
    big.SetPixel(3, 1, {1, 1, 1, 1});
    const engine::Texture small = engine::HalveSize(big, "Small");
    ASSERT_EQ(small.Width(), 2);
    ASSERT_EQ(small.Height(), 1);
    const engine::Color edge = small.GetPixel(0, 0), middle = small.GetPixel(1, 0);
    EXPECT_NEAR(edge.a, 0.25f, 0.01f);
    EXPECT_NEAR(edge.r, 1, 0.01f) << "a soft edge is not darkened by the clear ground";
    EXPECT_NEAR(middle.a, 1, 0.01f);
    EXPECT_NEAR(middle.r, 0.5f, 0.01f);
}

class PictureFramingTest : public ::testing::Test {
protected:
    // A tall box standing beside the origin: 1 wide, 3 high, 1 deep.
    std::shared_ptr<engine::Mesh> box = [] {
        engine::MeshBuilder b("Box");
        b.Box({2, 1.5f, 0}, {1, 3, 1});
        return b.Take();
    }();
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>();

    // Where the box's corners land in the picture (-1..1), as the recorded view puts them.
    void Extent(const engine::ViewState& view, float& minX, float& maxX, float& minY, float& maxY) const {
        minX = minY = 10, maxX = maxY = -10;
        for (const Vec3& v : box->vertices) {
            const Vec3 p = view.viewProjection.MultiplyPoint(v);
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    }
};

TEST_F(PictureFramingTest, TheModelFillsTheAskedShareAndIsCentred) {
    PictureBackend backend;
    const auto picture = engine::RenderPicture(backend, {{box, material, engine::Mat4::Identity()}},
                                               {engine::Quat::Euler(0, 0, 0), 0.8f, 0}, 32, "Box");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Name(), "Box");
    EXPECT_EQ(picture->Width(), 32);
    ASSERT_EQ(backend.pictures.size(), 1u);
    EXPECT_EQ(backend.pictures[0].width, 64) << "drawn at twice the size";
    ASSERT_EQ(backend.pictures[0].meshes.size(), 1u);
    float minX, maxX, minY, maxY;
    Extent(backend.pictures[0].view, minX, maxX, minY, maxY);
    EXPECT_NEAR(maxY - minY, 2 * 0.8f, 1e-3f) << "the taller side fills the share";
    EXPECT_NEAR(minX + maxX, 0, 1e-3f);
    EXPECT_NEAR(minY + maxY, 0, 1e-3f);
}

TEST_F(PictureFramingTest, APortraitFramesTheTopOfTheModel) {
    PictureBackend backend;
    ASSERT_TRUE(engine::RenderPicture(backend, {{box, material, engine::Mat4::Identity()}},
                                      {engine::Quat::Euler(0, 0, 0), 1.0f, 0.5f}, 16, "Top"));
    float minX, maxX, minY, maxY;
    Extent(backend.pictures[0].view, minX, maxX, minY, maxY);
    // The upper half (1.5 high) spans the picture; the lower half hangs out below it.
    EXPECT_NEAR(maxY, 1, 1e-3f);
    EXPECT_NEAR(minY, -3, 1e-3f);
}

TEST_F(PictureFramingTest, NoPictureWithoutABackendThatMakesThemOrWithoutModels) {
    engine::NullRenderBackend null;
    EXPECT_FALSE(engine::RenderPicture(null, {{box, material, engine::Mat4::Identity()}}, {}, 16, "Box"));
    PictureBackend backend;
    EXPECT_FALSE(engine::RenderPicture(backend, {}, {}, 16, "Nothing"));
    EXPECT_TRUE(backend.pictures.empty());
}

}  // namespace
