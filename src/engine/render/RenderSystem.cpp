/*
 * Draws the scene once for each call of its render hook. Gather sorts the visible meshes, sprites
 * and particles into batches that share mesh, material, texture and sorting order, and Render
 * orders those batches and gives each to the backend as one instanced call. Bars and then the
 * canvas go on top as 2D layers. The batch slots, index and order list are members reused from
 * frame to frame, so they must be reset before Gather runs. PackInstance and LightDirection also
 * serve code that draws outside a frame.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/BarRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Mat4 stores columns one after another, so element c * 4 + r is row r. The translation in m[12]
// to m[14] ends up as the fourth value of each row, and the constant bottom row is left out.
void SetRows(InstanceData& d, const Mat4& m) {
    for (int c = 0; c < 4; ++c) {
        d.row0[c] = m.m[c * 4 + 0];
        d.row1[c] = m.m[c * 4 + 1];
        d.row2[c] = m.m[c * 4 + 2];
    }
}

void SetColor(float* out, Color c) {
    out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
}

// The property each shader reads for its per-instance colour.
int ColorProperty(ShaderKind shader) {
    return shader == ShaderKind::FlashAdditive || shader == ShaderKind::FlashAlpha
               ? ShaderProperty::kColorFlash
               : ShaderProperty::kColor;
}

// The renderer's own block wins over the material, and the fallback is used when neither has the
// value. A texture stored under the same id is passed over, as it holds no number.
float Resolve(const MaterialProperties* block, const Material& m, int id, float fallback) {
    if (block)
        if (const auto* e = block->Find(id); e && e->kind != MaterialProperties::Kind::Texture)
            return e->value[0];
    return m.properties.GetFloat(id, fallback);
}

// A colour in the block replaces the material's colour; the two are not multiplied.
Color ResolveColor(const MaterialProperties* block, const Material& m, int id) {
    if (block && block->Has(id)) return block->GetColor(id);
    return m.properties.GetColor(id, Color::White());
}

void FillMaterialValues(InstanceData& d, const Material& m, const MaterialProperties* block) {
    SetColor(d.color, ResolveColor(block, m, ColorProperty(m.shader)));
    d.params[0] = Resolve(block, m, ShaderProperty::kFlashAmount, 0);
    d.params[1] = Resolve(block, m, ShaderProperty::kFade, 0);
    d.params[3] = 0;
    if (m.shader == ShaderKind::Unit) {
        for (int k = 0; k < 4; ++k) d.clips[k] = Resolve(block, m, ShaderProperty::ClipWeight(k), 0);
        d.params[2] = Resolve(block, m, ShaderProperty::kClip5Weight, 0);
    } else {
        // Other shaders have no clip weights. Gather later writes a sprite's uv rectangle into
        // these same four floats.
        d.clips[0] = d.clips[1] = d.clips[2] = d.clips[3] = 0;
        d.params[2] = 0;
    }
}

}  // namespace

InstanceData PackInstance(const Mat4& world, const Material& material, const MaterialProperties* block) {
    // Left uninitialised, so SetRows and FillMaterialValues must between them write all 24 floats;
    // a new field needs a value on every path there.
    InstanceData d;
    SetRows(d, world);
    FillMaterialValues(d, material, block);
    return d;
}

// Static and fixed, so that pictures of models are lit from the same side as the scene.
Vec3 RenderSystem::LightDirection() {
    return Vec3{-0.35f, 1.0f, -0.55f}.Normalized();
}

size_t RenderSystem::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.mesh);
    h = h * 31 + std::hash<const void*>()(k.material);
    h = h * 31 + std::hash<const void*>()(k.texture);
    return h * 31 + static_cast<size_t>(k.order);
}

RenderSystem::RenderSystem(Scene& scene) : scene_(scene) {
    hookId_ = scene.Hooks().render.Add([this] { Render(); }, this);
}

RenderSystem::~RenderSystem() {
    // The hook's lambda holds a bare this, so it has to go before the object does. The scene must
    // therefore outlive the render system.
    scene_.Hooks().render.Remove(hookId_);
}

// One unit square centred on the origin, shared by sprites and flat particles, so scaling it by a
// size gives exactly that size. Using the same pointer each time also lets them fall into common
// batches.
const std::shared_ptr<Mesh>& RenderSystem::QuadMesh() {
    static const std::shared_ptr<Mesh> quad = [] {
        auto m = std::make_shared<Mesh>("Quad");
        m->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
        m->normals.assign(4, Vec3{0, 0, -1});
        m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // Clockwise seen from -z, where a camera looking along +z stands.
        m->indices = {0, 3, 2, 0, 2, 1};
        return m;
    }();
    return quad;
}

const std::shared_ptr<Material>& RenderSystem::DefaultSpriteMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto mat = Material::Create(ShaderKind::Sprite, "Sprite");
        // Both faces are drawn, because a sprite turned away or mirrored by a negative scale shows
        // its back.
        mat->cullBack = false;
        return mat;
    }();
    return m;
}

const std::shared_ptr<Material>& RenderSystem::DefaultParticleMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto mat = Material::Create(ShaderKind::Particle, "Particle");
        mat->cullBack = false;
        mat->SetTexture(SoftDotTexture());
        return mat;
    }();
    return m;
}

const std::shared_ptr<Texture>& RenderSystem::SoftDotTexture() {
    static const std::shared_ptr<Texture> t = [] {
        const int n = 32;
        auto tex = std::make_shared<Texture>(n, n, "SoftDot");
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Taken at pixel centres and mapped to -1..1: x = 0 gives -0.96875 and x = 31
                // gives 0.96875, so the dot is symmetric.
                const float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1,
                            dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                // Solid out to a distance of 0.6, half clear at 0.8 and fully clear from 1 on, so
                // the corners vanish.
                const float a = Clamp01((1 - d) * 2.5f);
                tex->SetPixel(x, y, {1, 1, 1, a});
            }
        tex->MarkChanged();
        return tex;
    }();
    return t;
}

// Finds the batch for this key or takes the next slot. A new slot may make batches_ grow, so
// finish with the returned reference before calling again, as Gather does.
RenderSystem::Batch& RenderSystem::BatchFor(const Mesh* mesh, const Material* material,
                                            const Texture* texture, int order) {
    const Key key{mesh, material, texture, order};
    auto it = index_.find(key);
    if (it != index_.end()) return batches_[it->second];
    if (usedBatches_ == batches_.size()) batches_.push_back({});
    Batch& b = batches_[usedBatches_];
    b.mesh = mesh;
    b.material = material;
    b.texture = texture;
    b.sortingOrder = order;
    // A reused slot still holds last frame's sum and instances. Clearing the vector keeps its
    // memory, which spares allocations once the scene has settled.
    b.depthSum = 0;
    b.instances.clear();
    index_.emplace(key, usedBatches_++);
    return b;
}

// Expects usedBatches_ and index_ to be reset. The view is treated as an orthographic box, so its
// half width and half height are the same at every depth.
void RenderSystem::Gather(const Camera& camera) {
    RenderWorld& world = scene_.System<RenderWorld>();
    const Node* camNode = camera.node();
    const Vec3 camPos = camNode->Position();
    const Vec3 camFwd = camNode->Forward(), camRight = camNode->Right(), camUp = camNode->Up();
    const float halfHeight = camera.orthographicSize, halfWidth = halfHeight * camera.aspect();
    const float pixelsPerUnit = 1.0f / camera.WorldUnitsPerPixel();

    for (MeshRenderer* r : world.meshes.Items()) {
        // Destroyed this frame: gone, though its disable step waits for the frame's end.
        if (!r->IsActiveAndEnabled() || !r->mesh || r->mesh->indices.empty()) continue;
        const Node* n = r->node();
        const Vec3 pos = n->Position();
        // Beside or above the view, wherever its vertices reach: not drawn (boats sailing in,
        // the crowd on them).
        const Vec3 scale = n->LossyScale();
        // The largest axis, without sign, keeps the reach big enough under uneven or mirrored
        // scale: a scale of (1, -3, 2) turns a reach of 2 into 6.
        const float largestScale =
            std::fmax(std::fabs(scale.x), std::fmax(std::fabs(scale.y), std::fabs(scale.z)));
        const float reach = r->mesh->Reach() * largestScale;
        const Vec3 rel = pos - camPos;
        // With a half width of 10 and a reach of 2, a mesh 11.5 to the side is kept and one at
        // 12.5 is skipped. Depth is not tested here.
        if (std::fabs(Vec3::Dot(rel, camRight)) > halfWidth + reach ||
            std::fabs(Vec3::Dot(rel, camUp)) > halfHeight + reach)
            continue;
        const Mat4 model = Mat4::TRS(pos, n->Rotation(), scale);
        // Distance along the view direction, not from the camera point, since that is what orders
        // things in an orthographic view.
        const float depth = Vec3::Dot(pos - camPos, camFwd);
        const MaterialProperties* block = r->HasPropertyBlock() ? &r->PropertyBlock() : nullptr;
        // The mesh returned here goes into the batch key, so renderers of one model that get
        // different meshes are drawn in separate calls.
        const Mesh& mesh = r->mesh->ForScreenSize(largestScale * pixelsPerUnit);
        // Each material draws the whole mesh once more, in a batch of its own.
        for (const auto& m : r->sharedMaterials) {
            if (!m) continue;
            Batch& b = BatchFor(&mesh, m.get(), nullptr, 0);
            b.instances.push_back(PackInstance(model, *m, block));
            b.depthSum += depth;
        }
    }

    const Mesh* quad = QuadMesh().get();
    for (SpriteRenderer* s : world.sprites.Items()) {
        if (!s->IsActiveAndEnabled() || !s->sprite.Valid()) continue;
        const Node* n = s->node();
        const Vec3 pos = n->Position();
        const Vec3 scale = n->LossyScale();
        const Vec2 size{s->size.x * scale.x, s->size.y * scale.y};
        // Moves the quad's centre so that the pivot lands on the node. A pivot of (0.5, 0) on a
        // sprite 2 wide and 4 high shifts it by (0, 2), and the node sits at the middle of the
        // bottom edge.
        const Vec2 pivotShift{(0.5f - s->sprite.pivot.x) * size.x, (0.5f - s->sprite.pivot.y) * size.y};
        Mat4 model;
        if (s->billboard) {
            // A billboard takes its axes from the camera and ignores the node's rotation; only
            // position and scale count.
            const Vec3 c = pos + camRight * pivotShift.x + camUp * pivotShift.y;
            const Vec3 rx = camRight * size.x, ry = camUp * size.y;
            model.m[0] = rx.x, model.m[1] = rx.y, model.m[2] = rx.z;
            model.m[4] = ry.x, model.m[5] = ry.y, model.m[6] = ry.z;
            model.m[8] = camFwd.x, model.m[9] = camFwd.y, model.m[10] = camFwd.z;
            model.m[12] = c.x, model.m[13] = c.y, model.m[14] = c.z;
        } else {
            // Read from right to left: size the quad, shift it by the pivot, then turn and place
            // it. The shift is already in scaled units, so it must come after the scale, and TRS
            // gets a scale of one so that it isn't applied twice.
            model = Mat4::TRS(pos, n->Rotation(), Vec3::One()) *
                    Mat4::Translate({pivotShift.x, pivotShift.y, 0}) * Mat4::Scale({size.x, size.y, 1});
        }
        const Material* m = s->material ? s->material.get() : DefaultSpriteMaterial().get();
        Batch& b = BatchFor(quad, m, s->sprite.texture.get(), s->sortingOrder);
        InstanceData d =
            PackInstance(model, *m, s->PropertyBlock().IsEmpty() ? nullptr : &s->PropertyBlock());
        const Color tint = s->color;
        // The tint multiplies the colour from block or material: 0.5 on 0.5 gives 0.25.
        d.color[0] *= tint.r, d.color[1] *= tint.g, d.color[2] *= tint.b, d.color[3] *= tint.a;
        // Has to follow PackInstance, which fills these floats with other values.
        d.clips[0] = s->sprite.uv.x, d.clips[1] = s->sprite.uv.y;
        d.clips[2] = s->sprite.uv.width, d.clips[3] = s->sprite.uv.height;
        b.instances.push_back(d);
        b.depthSum += Vec3::Dot(pos - camPos, camFwd);
    }

    for (ParticleEmitter* e : world.particles.Items()) {
        if (!e->IsActiveAndEnabled() || e->Particles().empty()) continue;
        // Both are needed; an emitter with a mesh but no material is drawn as flat quads below.
        // Mesh particles take their colour from the material, not from ColorAt.
        if (e->mesh && e->material) {
            // Mesh particles: the mesh itself, tumbling, at the particle's size.
            Batch& b = BatchFor(e->mesh.get(), e->material.get(), nullptr, 0);
            for (const auto& p : e->Particles()) {
                const float size = e->SizeAt(p);
                b.instances.push_back(
                    PackInstance(Mat4::TRS(p.position, e->RotationAt(p), {size, size, size}), *e->material));
                b.depthSum += Vec3::Dot(p.position - camPos, camFwd);
            }
            continue;
        }
        const Material* m = e->material ? e->material.get() : DefaultParticleMaterial().get();
        // Chosen here rather than left null, so a particle material without a texture still draws
        // as a soft dot.
        const Texture* tex = m->MainTexture() ? m->MainTexture().get() : SoftDotTexture().get();
        Batch& b = BatchFor(quad, m, tex, 0);
        for (const auto& p : e->Particles()) {
            const float size = e->SizeAt(p);
            // Zeroed because PackInstance is not used on this path: flash and fade stay 0, and the
            // material's own colour plays no part.
            InstanceData d{};
            const Vec3 rx = camRight * size, ry = camUp * size;
            // Same layout as SetRows: the columns are right, up, forward and position, so the quad
            // always faces the camera.
            d.row0[0] = rx.x, d.row0[1] = ry.x, d.row0[2] = camFwd.x, d.row0[3] = p.position.x;
            d.row1[0] = rx.y, d.row1[1] = ry.y, d.row1[2] = camFwd.y, d.row1[3] = p.position.y;
            d.row2[0] = rx.z, d.row2[1] = ry.z, d.row2[2] = camFwd.z, d.row2[3] = p.position.z;
            SetColor(d.color, e->ColorAt(p));
            // Offset 0 and extent 1, the whole texture.
            d.clips[2] = d.clips[3] = 1;
            b.instances.push_back(d);
            b.depthSum += Vec3::Dot(p.position - camPos, camFwd);
        }
    }
}

// Only queues rectangles in bars_; Render hands them to the backend after the meshes, so bars are
// never hidden behind models.
void RenderSystem::DrawBars(const Camera& camera) {
    const float perUnit = 1.0f / camera.WorldUnitsPerPixel();
    for (BarRenderer* bar : scene_.System<RenderWorld>().bars.Items()) {
        if (!bar->IsActiveAndEnabled() || bar->alpha <= 0) continue;
        const Vec3 s = camera.WorldToScreenPoint(bar->node()->Position() + bar->offset);
        if (s.z < camera.nearClipPlane) continue;
        // The node's scale sizes the bar, so a pop on it shows.
        const Vec3 scale = bar->node()->LossyScale();
        const float w = bar->width * std::fabs(scale.x) * perUnit,
                    h = bar->height * std::fabs(scale.y) * perUnit,
                    border = bar->border * std::fabs(scale.y) * perUnit;
        // Grows the bar by the border on every side: 40 wide at x = 100 with a border of 2 starts
        // at 78 and is 44 wide. The border shows in the background colour.
        const Rect outer{s.x - w * 0.5f - border, s.y - h * 0.5f - border, w + 2 * border, h + 2 * border};
        Color bg = bar->background;
        bg.a *= bar->alpha;
        bars_.FillRect(outer, bg);
        for (const auto& f : bar->fills) {
            Color c = f.color;
            c.a *= bar->alpha;
            // Each fill starts at the left edge and later ones cover earlier ones, so list order
            // matters. An amount of 0.5 on a bar 40 wide fills 20.
            bars_.FillRect({s.x - w * 0.5f, s.y - h * 0.5f, w * Clamp01(f.amount), h}, c);
        }
    }
}

void RenderSystem::Render() {
    // Raised before anything is read from the scene, so handlers can still move things for this
    // frame, and raised even without a backend.
    beforeDraw.Raise();
    if (!backend_) {
        // Nothing will draw what was queued, so drop it or it would pile up from frame to frame.
        canvas_.Clear();
        return;
    }
    stats_ = {};
    const int width = Screen::width(), height = Screen::height();
    // Without a camera the frame is cleared to black and the scene is skipped, but the canvas is
    // still drawn.
    Camera* camera = Camera::Main(scene_);
    backend_->BeginFrame(width, height, camera ? camera->backgroundColor : Color::Black());
    if (camera) {
        ViewState view;
        view.viewProjection = camera->ViewProjectionMatrix();
        view.lightDirection = LightDirection();
        view.time = Time::unscaledTime();
        backend_->SetView(view);

        usedBatches_ = 0;
        // The old entries point to slots about to be handed out again and must not be found.
        index_.clear();
        Gather(*camera);
        // Slot numbers are sorted instead of the batches, which leaves the instance lists in
        // place.
        order_.clear();
        for (size_t i = 0; i < usedBatches_; ++i) order_.push_back(i);
        std::sort(order_.begin(), order_.end(), [&](size_t ia, size_t ib) {
            const Batch& a = batches_[ia];
            const Batch& b = batches_[ib];
            const bool ta = a.material->IsTransparent(), tb = b.material->IsTransparent();
            if (ta != tb) return !ta;
            if (a.material->RenderQueue() != b.material->RenderQueue())
                return a.material->RenderQueue() < b.material->RenderQueue();
            // The mean depth stands for the whole batch: depths 4 and 10 count as 7. Gather adds
            // at least one instance to every batch it takes, so this never divides by zero.
            // Instances within a batch keep the order they were gathered in.
            const double da = a.depthSum / static_cast<double>(a.instances.size());
            const double db = b.depthSum / static_cast<double>(b.instances.size());
            // Opaque near to far, so the depth test spares what lies behind; transparent far to
            // near, so blending layers correctly.
            if (!ta) return da != db ? da < db : a.material->Id() < b.material->Id();
            // Compared before depth, so among transparent batches of one queue a sprite with order
            // 1 covers those with order 0 even when it is farther away.
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            return da > db;
        });
        for (size_t i : order_) {
            const Batch& b = batches_[i];
            if (b.instances.empty()) continue;
            backend_->DrawInstanced(*b.mesh, *b.material, b.texture, b.instances.data(),
                                    static_cast<int>(b.instances.size()));
            ++stats_.meshCalls;
            stats_.instances += static_cast<int>(b.instances.size());
            // Counts every copy: a mesh of 12 triangles drawn 50 times adds 600.
            stats_.triangles += b.mesh->TriangleCount() * static_cast<int>(b.instances.size());
        }
        DrawBars(*camera);
    }
    if (!bars_.Empty()) {
        // Drawn ahead of the canvas, so interface elements cover the bars.
        backend_->DrawCanvas(bars_, width, height);
        stats_.canvasCalls += static_cast<int>(bars_.Commands().size());
    }
    // What was drawn before the frame stays underneath what onCanvas draws.
    onCanvas.Raise(canvas_);
    if (!canvas_.Empty()) {
        backend_->DrawCanvas(canvas_, width, height);
        stats_.canvasCalls += static_cast<int>(canvas_.Commands().size());
    }
    stats_.drawCalls = stats_.meshCalls + stats_.canvasCalls;
    backend_->EndFrame();
    // Cleared only after drawing, so whatever is put on the canvas between two frames shows in the
    // next one.
    bars_.Clear();
    canvas_.Clear();
}

}  // namespace engine
