// Draws the battle view through the real GL backend into an offscreen framebuffer and checks what
// a player would see at known places: the board's cells, the king, the sea, the title text.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Picture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "game/board/GridElement.h"
#include "game/models/Diorama.h"
#include "game/models/ModelLibrary.h"
#include "game/models/WorldModels.h"
#include "platform/desktop/GlContext.h"
#include "platform/desktop/GlRenderBackend.h"
#include "support/TestWorld.h"

namespace {

using engine::Color;
using engine::Vec3;

constexpr int kWidth = 360, kHeight = 640;

struct Patch {
    Color mean;
    int bright = 0;  // pixels brighter than 0.85 in every channel
    int count = 0;
};

// The pixels of a square around a screen point (y up, as the texture's rows run).
Patch Sample(const engine::Texture& img, float cx, float cy, int half) {
    Patch p;
    float r = 0, g = 0, b = 0;
    for (int y = static_cast<int>(cy) - half; y <= static_cast<int>(cy) + half; ++y)
        for (int x = static_cast<int>(cx) - half; x <= static_cast<int>(cx) + half; ++x) {
            if (x < 0 || y < 0 || x >= img.Width() || y >= img.Height()) continue;
            const Color c = img.GetPixel(x, y);
            r += c.r, g += c.g, b += c.b;
            if (c.r > 0.85f && c.g > 0.85f && c.b > 0.85f) ++p.bright;
            ++p.count;
        }
    if (p.count)
        p.mean = {r / static_cast<float>(p.count), g / static_cast<float>(p.count),
                  b / static_cast<float>(p.count), 1};
    return p;
}

class OffscreenRender : public ::testing::Test {
protected:
    void SetUp() override {
        platform::GlContext::PreferOffscreenWithoutDisplay();
        platform::GlContext::Settings settings;
        settings.hidden = true;
        settings.width = kWidth;
        settings.height = kHeight;
        std::string error;
        if (!gl.Open(settings, error)) GTEST_SKIP() << "No OpenGL ES 3 context on this machine: " << error;
        ASSERT_TRUE(backend.Init());
        ASSERT_TRUE(backend.UseOffscreenTarget(kWidth, kHeight));
        engine::Screen::Set(kWidth, kHeight);
        engine::Resources::SetDataFolder(SPINWARD_SOURCE_DIR "/data");
    }
    void TearDown() override {
        engine::Screen::Set(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }

    engine::Texture Render(TestWorld& world, bool hud) {
        world.scene.System<engine::RenderSystem>().SetBackend(&backend);
        game::models::DioramaOptions options;
        options.units = 24;
        options.hud = hud;
        camera = game::models::Diorama::Build(world.scene, options);
        world.StepFrames(2);
        engine::Texture img(1, 1);
        EXPECT_TRUE(backend.ReadPixels(img));
        return img;
    }

    platform::GlContext gl;
    platform::GlRenderBackend backend;
    engine::Camera* camera = nullptr;
};

TEST_F(OffscreenRender, BoardKingSeaAndTitleShowWhereTheyShould) {
    TestWorld world;
    const engine::Texture img = Render(world, true);
    ASSERT_EQ(img.Width(), kWidth);
    ASSERT_EQ(img.Height(), kHeight);

    // Empty cells show the light cell colour (a fifth of the cells are left empty).
    int emptyCellsSeen = 0, cells = 0;
    for (auto* cell : world.scene.FindComponents<game::GridElement>()) {
        if (cell->isKingTile) continue;
        ++cells;
        const Vec3 s = camera->WorldToScreenPoint(cell->node()->Position() + Vec3{0.3f, 0, -0.3f});
        const Patch p = Sample(img, s.x, s.y, 2);
        if (p.mean.r > 0.75f && p.mean.g > 0.72f && p.mean.b > 0.6f && p.mean.r - p.mean.b < 0.25f)
            ++emptyCellsSeen;
    }
    EXPECT_GT(cells, 10) << "the board template did not load";
    EXPECT_GE(emptyCellsSeen, 3);

    // The king's robe in the player's blue at the board's centre.
    const Vec3 king = camera->WorldToScreenPoint({0, game::models::kGroundHeight + 0.4f, -0.1f});
    const Patch robe = Sample(img, king.x, king.y, 2);
    EXPECT_GT(robe.mean.b, robe.mean.r + 0.15f) << robe.mean.r << " " << robe.mean.g << " " << robe.mean.b;

    // Open sea in the corners.
    for (auto [x, y] : {std::pair{4.0f, 4.0f}, std::pair{kWidth - 5.0f, 60.0f}}) {
        const Patch sea = Sample(img, x, y, 2);
        EXPECT_GT(sea.mean.b, sea.mean.r + 0.2f) << x << "," << y;
    }

    // The title: white glyphs on the dark panel, centred at the top.
    const float ty = game::models::Diorama::TitleCentreY(kWidth, kHeight);
    const Patch title = Sample(img, kWidth * 0.5f, ty, 14);
    EXPECT_GT(title.bright, 15);
    EXPECT_LT(title.mean.r, 0.6f);  // mostly panel
}

TEST_F(OffscreenRender, WithoutTheHudTheTitleRegionHasNoText) {
    TestWorld world;
    const engine::Texture img = Render(world, false);
    const float ty = game::models::Diorama::TitleCentreY(kWidth, kHeight);
    EXPECT_EQ(Sample(img, kWidth * 0.5f, ty, 14).bright, 0);
}

}  // namespace

namespace {

// A picture drawn between two frames: the model on a clear ground, the frame untouched by it.
TEST_F(OffscreenRender, APictureShowsTheModelOnAClearGroundAndLeavesTheFrameAlone) {
    TestWorld world;
    const engine::Texture before = Render(world, false);
    auto& models = game::models::ModelLibrary::Instance();
    const auto picture =
        engine::RenderPicture(backend, {{models.King(game::models::Side::Player), models.StaticMaterial(),
                                         engine::Mat4::Identity()}},
                              {engine::Quat::Euler(20, 180, 0), 0.9f, 0}, 64, "King");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 64);
    EXPECT_EQ(picture->GetPixel(0, picture->Height() - 1).a, 0) << "a corner shows the ground";
    const Color middle = picture->GetPixel(32, 32);
    EXPECT_GT(middle.a, 0.99f) << "the figure fills the middle";
    EXPECT_GT(middle.r + middle.g + middle.b, 0.3f) << "lit, not black";
    engine::Texture after(1, 1);
    ASSERT_TRUE(backend.ReadPixels(after));
    EXPECT_EQ(after.Pixels(), before.Pixels());
}

}  // namespace
