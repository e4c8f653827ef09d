// Pictures of models: how they are framed, drawn and halved.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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
    // Each 2x2 block becomes one pixel. On the left, alpha is 1/4 = 0.25, while red stays 1
    // because colour is weighted by alpha; a plain average would give 0.25. On the right, two
    // black and two white pixels, all opaque, give 0.5.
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
        // The box spans x 1.5 to 2.5 and y 0 to 3, so a view aimed at the origin instead of the
        // model's middle would fail the centring checks.
        b.Box({2, 1.5f, 0}, {1, 3, 1});
        return b.Take();
    }();
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>();

    // Where the box's corners land in the picture (-1..1), as the recorded view puts them.
    void Extent(const engine::ViewState& view, float& minX, float& maxX, float& minY, float& maxY) const {
        // Starts outside the values the tests expect, the lowest being -3, so that the first
        // vertex replaces all four.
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
    // Guards the indexing below. One recorded picture also shows that the model was drawn once and
    // then halved, not drawn at both sizes.
    ASSERT_EQ(backend.pictures.size(), 1u);
    EXPECT_EQ(backend.pictures[0].width, 64) << "drawn at twice the size";
    ASSERT_EQ(backend.pictures[0].meshes.size(), 1u);
    float minX, maxX, minY, maxY;
    Extent(backend.pictures[0].view, minX, maxX, minY, maxY);
    // The picture is 2 high in these coordinates, from -1 to 1, so a share of 0.8 makes the box
    // 1.6 high.
    EXPECT_NEAR(maxY - minY, 2 * 0.8f, 1e-3f) << "the taller side fills the share";
    // Opposite edges that add up to 0 lie equally far from the middle.
    EXPECT_NEAR(minX + maxX, 0, 1e-3f);
    EXPECT_NEAR(minY + maxY, 0, 1e-3f);
}

TEST_F(PictureFramingTest, APortraitFramesTheTopOfTheModel) {
    // The same box as two halves, so that it has corners halfway up.
    engine::MeshBuilder b("Halves");
    // The halves cover y 0 to 1.5 and 1.5 to 3. Together they have the outer corners of the
    // fixture's box, which is why Extent can still measure the view with that box.
    b.Box({2, 0.75f, 0}, {1, 1.5f, 1});
    b.Box({2, 2.25f, 0}, {1, 1.5f, 1});
    const auto halves = b.Take();
    PictureBackend backend;
    ASSERT_TRUE(engine::RenderPicture(backend, {{halves, material, engine::Mat4::Identity()}},
                                      {engine::Quat::Euler(0, 0, 0), 1.0f, 0.5f}, 16, "Top"));
    float minX, maxX, minY, maxY;
    Extent(backend.pictures[0].view, minX, maxX, minY, maxY);
    // The upper half (1.5 high) spans the picture; the lower half hangs out below it.
    EXPECT_NEAR(maxY, 1, 1e-3f);
    // The 1.5 units of the upper half take the full 2 of the picture, so the whole 3 units take 4:
    // from 1 at the top down to -3.
    EXPECT_NEAR(minY, -3, 1e-3f);
}

TEST_F(PictureFramingTest, ManyPicturesShareFewTargetsEachInAnAreaOfItsOwn) {
    PictureBackend backend;
    std::vector<engine::PictureRequest> requests;
    for (int i = 0; i < 40; ++i)
        requests.push_back({{{box, material, engine::Mat4::Identity()}}, {}, "Box" + std::to_string(i)});
    // Each picture is drawn at 320, twice the 160 asked for. A side of 2048 holds 6 of them, so a
    // target holds at most 36 and 40 pictures need a second one.
    const auto pictures = engine::RenderPictures(backend, requests, 160);
    ASSERT_EQ(pictures.size(), requests.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        ASSERT_TRUE(pictures[i]);
        EXPECT_EQ(pictures[i]->Name(), requests[i].name);
        EXPECT_EQ(pictures[i]->Width(), 160);
    }
    // Two targets of at most 2048 a side, as any GLES 3 device makes them.
    ASSERT_EQ(backend.targets.size(), 2u);
    for (const auto& t : backend.targets) EXPECT_LE(std::max(t.width, t.height), 2048);
    ASSERT_EQ(backend.pictures.size(), requests.size());
    // Finds the last picture on the first target. Pictures are recorded target by target, and the
    // next one placed at 0,0 after the start marks a new target, so the walk stops just before it.
    size_t onFirst = 0;
    while (onFirst + 1 < backend.pictures.size() &&
           (backend.pictures[onFirst + 1].x != 0 || backend.pictures[onFirst + 1].y != 0))
        ++onFirst;
    for (size_t a = 0; a <= onFirst; ++a) {
        const auto& p = backend.pictures[a];
        EXPECT_EQ(p.width, 320);
        EXPECT_LE(p.x + p.width, backend.targets[0].width);
        EXPECT_LE(p.y + p.height, backend.targets[0].height);
        for (size_t b = a + 1; b <= onFirst; ++b)
            EXPECT_FALSE(p.x == backend.pictures[b].x && p.y == backend.pictures[b].y) << a << " and " << b;
    }
}

TEST_F(PictureFramingTest, NoPictureWithoutABackendThatMakesThemOrWithoutModels) {
    engine::NullRenderBackend null;
    EXPECT_FALSE(engine::RenderPicture(null, {{box, material, engine::Mat4::Identity()}}, {}, 16, "Box"));
    PictureBackend backend;
    // This backend does make pictures, so the empty result comes from the empty model list alone,
    // and the next check shows that no drawing was started.
    EXPECT_FALSE(engine::RenderPicture(backend, {}, {}, 16, "Nothing"));
    EXPECT_TRUE(backend.pictures.empty());
}

}  // namespace
