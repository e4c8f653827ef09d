/*
 * Runs small scenes through the render system and checks what reaches a backend that records
 * frames instead of drawing them. The fixture owns the backend, the world, a camera and a box
 * mesh; a test adds renderers, steps the world by one frame and inspects the recorded draws. The
 * cases cover batching into instances, per-renderer overrides, culling, detail levels, draw order,
 * overlays, sprites, particles and the canvas. Several expected numbers depend on the fixture's
 * screen size and camera, so a change there means working them out again.
 */
#include <gtest/gtest.h>

#include "engine/render/BarRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestWorld.h"

namespace {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;
using engine::NullRenderBackend;
using engine::ShaderKind;
using engine::Vec3;

// A scene with a camera looking down at the origin and the null backend plugged in.
class RenderFixture : public ::testing::Test {
protected:
    RenderFixture() {
        // With an orthographic size of 10 the view is 20 units high, and 20 * 720 / 1280 = 11.25
        // wide. The culling and detail tests count on these numbers.
        engine::Screen::Set(720, 1280);
        auto* camNode = world.scene.CreateNode("Camera");
        camNode->SetPosition({0, 20, 0});
        // Turned to look straight down, so world y is the distance from the camera and world z
        // runs up the screen.
        camNode->SetRotation(engine::Quat::Euler(90, 0, 0));
        camera = camNode->AddComponent<engine::Camera>();
        camera->orthographicSize = 10;
        // The render system gets a plain pointer, so the backend has to stay alive for as long as
        // the system may use it.
        world.scene.System<engine::RenderSystem>().SetBackend(&backend);
        engine::MeshBuilder b("Box");
        b.Box({0, 0, 0}, {1, 1, 1});
        box = b.Take();
    }

    // Puts the fixture's one box mesh on a new node, so renderers that are also given the same
    // material can share a draw.
    MeshRenderer* AddRenderer(const std::string& name, std::shared_ptr<Material> m, Vec3 pos = {}) {
        auto* n = world.scene.CreateNode(name);
        n->SetPosition(pos);
        auto* r = n->AddComponent<MeshRenderer>();
        r->mesh = box;
        r->SetSharedMaterial(std::move(m));
        return r;
    }

    // Draws are recorded while the world steps, so changes made to the scene before this call show
    // in the frame it returns.
    const NullRenderBackend::Frame& Frame() {
        world.StepFrames(1);
        return backend.LastFrame();
    }

    // Declared before the world on purpose: members are destroyed in reverse order, so the world
    // and its render system go first and the pointer to the backend never dangles.
    NullRenderBackend backend;
    TestWorld world;
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::Mesh> box;
};

TEST_F(RenderFixture, RenderersSharingMeshAndMaterialAreOneInstancedCall) {
    auto shared = Material::Create(ShaderKind::Unit, "Units");
    auto other = Material::Create(ShaderKind::Lit, "Cells");
    // The last unit stands at x 2.9, well within the half width of 5.625, so culling takes none of
    // the 30 away.
    for (int i = 0; i < 30; ++i) AddRenderer("Unit", shared, {static_cast<float>(i) * 0.1f, 0, 0});
    AddRenderer("Cell", other);
    const auto& f = Frame();
    ASSERT_EQ(f.draws.size(), 2u);
    int unitInstances = 0;
    // Looks the draw up by material name, so the test does not depend on which of the two opaque
    // materials is drawn first.
    for (const auto& d : f.draws)
        if (d.materialName == "Units") unitInstances = static_cast<int>(d.instances.size());
    EXPECT_EQ(unitInstances, 30);
    EXPECT_EQ(world.scene.System<engine::RenderSystem>().LastStats().meshCalls, 2);
}

TEST_F(RenderFixture, PropertyBlockOverridesTheSharedMaterialForOneRendererOnly) {
    auto shared = Material::Create(ShaderKind::Unit, "Units");
    shared->SetFloat("_Clip3Weight", 0.25f);
    shared->SetColor("_Color", Color::Red());
    auto* plain = AddRenderer("Plain", shared, {-1, 0, 0});
    auto* flashed = AddRenderer("Flashed", shared, {1, 0, 0});
    engine::MaterialPropertyBlock block;
    block.SetFloat("_FlashAmount", 0.8f);
    block.SetFloat("_Clip5Weight", 1.0f);
    // Overrides a value the shared material also sets, 0.25 against 0.5, whereas the flash amount
    // and the fifth weight are set in the block alone.
    block.SetFloat("_Clip3Weight", 0.5f);
    flashed->SetPropertyBlock(block);
    (void)plain;

    const auto& f = Frame();
    ASSERT_EQ(f.draws.size(), 1u);
    ASSERT_EQ(f.draws[0].instances.size(), 2u);
    const auto& a = f.draws[0].instances[0];  // registration order: Plain first
    const auto& b = f.draws[0].instances[1];
    // The last number of row 0 is the x position, so -1 confirms that this is the plain renderer
    // before its values are checked.
    EXPECT_FLOAT_EQ(a.row0[3], -1);
    EXPECT_FLOAT_EQ(a.params[0], 0);
    // The weight of clip 3 arrives in clips[2], but that of clip 5 arrives in params[2], as the
    // checks on the second instance show.
    EXPECT_FLOAT_EQ(a.clips[2], 0.25f);
    EXPECT_FLOAT_EQ(a.params[2], 0);
    EXPECT_FLOAT_EQ(a.color[0], 1);
    EXPECT_FLOAT_EQ(a.color[1], 0);
    EXPECT_FLOAT_EQ(b.params[0], 0.8f);
    EXPECT_FLOAT_EQ(b.clips[2], 0.5f);
    EXPECT_FLOAT_EQ(b.params[2], 1.0f);
    // The shared material itself is unchanged.
    EXPECT_FLOAT_EQ(shared->GetFloat("_FlashAmount"), 0);
}

TEST_F(RenderFixture, OnlyActiveEnabledRenderersAreDrawn) {
    auto m = Material::Create(ShaderKind::Lit, "M");
    auto* a = AddRenderer("A", m);
    auto* b = AddRenderer("B", m);
    auto* c = AddRenderer("C", m);
    // Two ways of hiding a renderer are tried together, a disabled component and an inactive node,
    // which leaves C as the single instance.
    a->SetEnabled(false);
    b->node()->SetActive(false);
    (void)c;
    EXPECT_EQ(Frame().draws[0].instances.size(), 1u);
    world.scene.Destroy(c->node());
    EXPECT_TRUE(Frame().draws.empty());
    // B returns as soon as its node is active again. A is still disabled, so the count is 1 and
    // not 2.
    b->node()->SetActive(true);
    EXPECT_EQ(Frame().draws[0].instances.size(), 1u);
}

TEST_F(RenderFixture, RenderersWhollyBesideTheViewAreNotDrawn) {
    // The view is 11.25 wide and 20 high around the origin; the box reaches 0.87 from its centre.
    engine::Mesh reaching = *box;
    engine::Mesh shifted = *box;
    for (Vec3& v : shifted.vertices) v.x -= 2;
    // The pose goes on a copy, so the fixture's box keeps its plain bounds for the other cases. In
    // this pose the mesh lies 2 units to the left of its rest place.
    ASSERT_TRUE(reaching.SetPose(0, shifted));
    auto reachingMesh = std::make_shared<engine::Mesh>(reaching);
    struct Case {
        const char* what;
        Vec3 at;
        float scale;
        bool posed;
        bool drawn;
    };
    // The half width is 5.625. At 6.3 the box reaches in to 6.3 - 0.87 = 5.43 and is drawn; at 6.6
    // it stops at 5.73 and is not. Scaled by 4 it reaches 3.46, so from 8 it comes in to 4.54. At
    // 7.5 the rest pose stays outside, but the pose shifted by 2 is centred on 5.5.
    const Case cases[] = {
        {"inside", {5, 0, 0}, 1, false, true},
        {"straddling the side", {6.3f, 0, 0}, 1, false, true},
        {"beside", {6.6f, 0, 0}, 1, false, false},
        {"beyond the top", {0, 0, 11.2f}, 1, false, false},
        {"large enough to reach in", {8, 0, 0}, 4, false, true},
        {"a pose that reaches in", {7.5f, 0, 0}, 1, true, true},
    };
    auto m = Material::Create(ShaderKind::Unit, "M");
    for (const Case& c : cases) {
        auto* r = AddRenderer(c.what, m, c.at);
        r->node()->SetLocalScale(Vec3::One() * c.scale);
        if (c.posed) r->mesh = reachingMesh;
        const auto& f = Frame();
        EXPECT_EQ(f.draws.size(), c.drawn ? 1u : 0u) << c.what;
        // Removed at once, so that the next case's frame holds its own renderer alone.
        world.scene.DestroyNow(r->node());
    }
}

TEST_F(RenderFixture, SmallOnScreenAMeshDrawsItsLowDetail) {
    engine::MeshBuilder b("Box lower");
    b.Box({0, 0, 0}, {1, 1, 1}, engine::MeshBuilder::kTop);
    auto lower = b.Take();
    // Take has handed over the first mesh and the builder is used again, so the new mesh is named
    // by hand; the checks tell the levels apart by name.
    b.mesh().name = "Box low";
    b.Box({0, 0, 0}, {1, 1, 1}, engine::MeshBuilder::kTop | engine::MeshBuilder::kFront);
    auto low = b.Take();
    low->lowDetail = lower;
    low->lowDetailBelow = 20;
    // Chains three levels: the box down to 50 pixels a unit, the low mesh down to 20, and the
    // lower one beneath that. Each test gets a fresh fixture, so the change to the box stays in
    // this one.
    box->lowDetail = low;
    box->lowDetailBelow = 50;  // pixels a unit of the mesh covers
    auto* r = AddRenderer("Unit", Material::Create(ShaderKind::Unit, "Units"));
    // 720 x 1280: an orthographic size of 10 shows 64 pixels a unit.
    struct Case {
        float orthographicSize, scale;
        // Pixels per unit are 640 / size * scale. Size 25 with scale 2 gives 51.2 and keeps the
        // full box; size 10 with scale 0.7 gives 44.8 and takes the low one; size 40 with scale 1
        // gives 16 and takes the lowest.
        const char* drawn;
    } cases[] = {{10, 1, "Box"}, {20, 1, "Box low"},   {20, 2, "Box"},     {10, 0.7f, "Box low"},
                 {25, 2, "Box"}, {40, 1, "Box lower"}, {40, 2, "Box low"}, {10, 0.25f, "Box lower"}};
    for (const Case& c : cases) {
        camera->orthographicSize = c.orthographicSize;
        r->node()->SetLocalScale({c.scale, c.scale, c.scale});
        const auto& f = Frame();
        ASSERT_EQ(f.draws.size(), 1u);
        EXPECT_EQ(f.draws[0].meshName, c.drawn) << "size " << c.orthographicSize << ", scale " << c.scale;
        EXPECT_EQ(f.draws[0].instances.size(), 1u);
    }
}

TEST_F(RenderFixture, OpaqueDrawsFirstThenTransparentFarToNear) {
    auto near = Material::Create(ShaderKind::FlashAlpha, "Near");
    auto far = Material::Create(ShaderKind::FlashAlpha, "Far");
    auto opaque = Material::Create(ShaderKind::Lit, "Opaque");
    // Near is 15 from the camera and Far is 25. They are added in the opposite of the expected
    // order, with the opaque one last, so drawing in order of creation would fail.
    AddRenderer("Near", near, {0, 5, 0});  // the camera at y 20 looks down: higher is nearer
    AddRenderer("Far", far, {0, -5, 0});
    AddRenderer("Opaque", opaque);
    const auto& f = Frame();
    ASSERT_EQ(f.draws.size(), 3u);
    EXPECT_EQ(f.draws[0].materialName, "Opaque");
    EXPECT_EQ(f.draws[1].materialName, "Far");
    EXPECT_EQ(f.draws[2].materialName, "Near");
}

TEST_F(RenderFixture, OverlayMaterialsDrawTheMeshAgainWithTheirColour) {
    auto base = Material::Create(ShaderKind::Unit, "Units");
    auto overlay = Material::Create(ShaderKind::FlashAdditive, "Flash");
    overlay->SetColor("_ColorFlash", Color(0, 1, 0, 1));
    auto* r = AddRenderer("Unit", base);
    // A further entry in the material list draws the same mesh once more, after the base material.
    r->sharedMaterials.push_back(overlay);
    engine::MaterialPropertyBlock block;
    block.SetFloat("_Fade", 0.6f);
    r->SetPropertyBlock(block);
    const auto& f = Frame();
    ASSERT_EQ(f.draws.size(), 2u);
    EXPECT_EQ(f.draws[1].materialName, "Flash");
    EXPECT_EQ(f.draws[1].blend, engine::BlendMode::Additive);
    EXPECT_FLOAT_EQ(f.draws[1].instances[0].color[1], 1);
    // The renderer's property block reaches the overlay's draw too: _Fade is set there and not on
    // the overlay material.
    EXPECT_FLOAT_EQ(f.draws[1].instances[0].params[1], 0.6f);
}

TEST_F(RenderFixture, SpritesBatchByTextureAndParticlesDrawWhileAlive) {
    auto tex = std::make_shared<engine::Texture>(4, 4, "Icon");
    for (int i = 0; i < 3; ++i) {
        auto* s = world.scene.CreateNode("Sprite")->AddComponent<engine::SpriteRenderer>();
        s->sprite.texture = tex;
        s->color = Color(1, 1, 1, 0.5f);
    }
    auto* burst = world.scene.CreateNode("Burst")->AddComponent<engine::ParticleEmitter>();
    burst->startLifetime = 0.1f;
    // Without jitter all 12 particles live exactly 0.1 seconds, so they are alive in the first
    // frame and gone after the 0.2 seconds stepped below.
    burst->lifetimeJitter = 0;
    burst->Emit(12);
    const auto& f = Frame();
    ASSERT_EQ(f.draws.size(), 2u);
    int sprites = 0, particles = 0;
    for (const auto& d : f.draws) {
        if (d.shader == ShaderKind::Sprite) {
            sprites = static_cast<int>(d.instances.size());
            EXPECT_EQ(d.textureId, tex->Id());
            EXPECT_FLOAT_EQ(d.instances[0].color[3], 0.5f);
        }
        if (d.shader == ShaderKind::Particle) particles = static_cast<int>(d.instances.size());
    }
    EXPECT_EQ(sprites, 3);
    EXPECT_EQ(particles, 12);
    world.StepSeconds(0.2f);
    EXPECT_EQ(burst->ParticleCount(), 0);
    EXPECT_FALSE(burst->IsAlive());
    // What remains is the sprites' draw; an emitter with no live particles adds none.
    EXPECT_EQ(backend.LastFrame().draws.size(), 1u);
}

TEST_F(RenderFixture, MeshParticlesDrawTheirMeshWithTheirMaterial) {
    auto unitMaterial = Material::Create(ShaderKind::Unit, "Thrown");
    auto* burst = world.scene.CreateNode("Burst")->AddComponent<engine::ParticleEmitter>();
    burst->mesh = box;
    burst->material = unitMaterial;
    // Equal bounds leave no random spread in size.
    burst->startSizeMin = burst->startSizeMax = 1;
    burst->Emit(2);
    const auto& f = Frame();
    ASSERT_EQ(f.draws.size(), 1u);
    // Matching the box's id shows that the particles use the given mesh itself, with both
    // particles as instances of one draw.
    EXPECT_EQ(f.draws[0].meshId, box->Id());
    EXPECT_EQ(f.draws[0].materialName, "Thrown");
    EXPECT_EQ(f.draws[0].instances.size(), 2u);
}

TEST_F(RenderFixture, BarsAndCanvasReachTheBackendAsCanvasCalls) {
    auto* bar = world.scene.CreateNode("Bar")->AddComponent<engine::BarRenderer>();
    bar->fills = {{0.5f, Color::Red()}, {0.25f, Color::Green()}};
    int raised = 0;
    world.scene.System<engine::RenderSystem>().onCanvas.Add([&](engine::CanvasDrawList& c) {
        // Counts the calls, so the check below can tell that the canvas event is raised once for a
        // frame.
        ++raised;
        c.FillRect({10, 10, 100, 20}, Color::Blue());
    });
    const auto& f = Frame();
    EXPECT_EQ(raised, 1);
    // One call for the bar layer (background and fills share the white texture), one for the UI.
    EXPECT_EQ(f.canvasCalls, 2);
    // The bar's background and two fills are three rectangles of two triangles each, and the blue
    // rectangle adds two more: 8 in all.
    EXPECT_EQ(f.canvasTriangles, 2 * 3 + 2);
}

TEST_F(RenderFixture, NothingIsDrawnWithoutABackendOrWithoutACamera) {
    AddRenderer("A", Material::Create(ShaderKind::Lit));
    world.scene.System<engine::RenderSystem>().SetBackend(nullptr);
    world.StepFrames(2);
    EXPECT_EQ(backend.FramesDrawn(), 0);
    world.scene.System<engine::RenderSystem>().SetBackend(&backend);
    // With a backend but no enabled camera, a frame is still begun and counted, but it holds no
    // draws.
    camera->SetEnabled(false);
    const auto& f = Frame();
    EXPECT_EQ(backend.FramesDrawn(), 1);
    EXPECT_TRUE(f.draws.empty());
}

}  // namespace
