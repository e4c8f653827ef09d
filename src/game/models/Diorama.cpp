/*
 * Fills a scene with a staged battle for display: the board with king and buildings, two armies,
 * boats, projectiles, a particle burst and an optional text overlay. Diorama::Build places
 * everything once under one node and returns the camera; after that the small components here move
 * their own nodes or write shader weights each frame. Build sets their public fields right after
 * adding them. Placement comes from index arithmetic instead of random numbers, so the same
 * options and board give the same starting layout. Units are animated on two levels: GroupWalk
 * writes to the material a whole group shares, and Walker writes to one renderer's property block.
 */
#include "game/models/Diorama.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Transcendental.h"
#include "engine/render/BarRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/board/BoardTemplates.h"
#include "game/board/GridElement.h"
#include "game/camera/CameraValues.h"
#include "game/models/Icons.h"
#include "game/models/ModelLibrary.h"
#include "game/models/Stage.h"

namespace game::models {
namespace {

using engine::Color;
using engine::MeshRenderer;
using engine::Node;
using engine::Quat;
using engine::Scene;
using engine::Vec3;

// The golden angle in radians, about 137.5 degrees. Turning each unit by this much from the one
// before spreads a group without visible spokes.
constexpr float kGolden = 2.39996314f;

// Turns its node about the vertical axis.
class Spin : public engine::Component {
public:
    float degreesPerSecond = 40;
    void Update() override {
        Node* n = node();
        // The step is scaled by the frame time, so 50 degrees per second turns 1 degree in a frame
        // of 0.02 seconds. Multiplying it on the left turns the node about its parent's vertical
        // axis, even if the node itself is tilted.
        n->SetLocalRotation(Quat::Euler(0, degreesPerSecond * engine::Time::deltaTime(), 0) *
                            n->LocalRotation());
    }
};

// Rocks on the swell.
class Bob : public engine::Component {
public:
    float phase = 0;
    Vec3 rest;
    // The resting place is read once at the start, so the node must be in position before then.
    // Update offsets from it and not from the current position, which keeps the boat from
    // drifting.
    void Start() override { rest = node()->LocalPosition(); }
    void Update() override {
        const float t = engine::Time::time() * 1.6f + phase;
        node()->SetLocalPosition(rest + Vec3{0, engine::Sin(t) * 0.06f, 0});
        // The heading is read back from the current rotation and kept, while pitch and roll are
        // replaced with up to 3 degrees of sway. Pitch runs at 0.7 of the speed of the rest, so
        // the motion does not look like a plain loop.
        node()->SetLocalRotation(Quat::Euler(engine::Sin(t * 0.7f) * 3,
                                             node()->LocalRotation().EulerAngles().y, engine::Cos(t) * 3));
    }
};

// A group's walk: the weights every unit of the group shows, in its shared material (as a unit
// tile's pose animation does: steps on clips 1 and 2, the bob on clip 3).
class GroupWalk : public engine::Component {
public:
    std::shared_ptr<engine::Material> material;
    bool archers = false;
    float cycle = 0;
    // Advances one of two patterns and writes it to the shared material, so a single write moves
    // the whole group in step. Archers return early and never get the walking weights, so each
    // group needs a material of its own.
    void Update() override {
        if (!material) return;
        cycle += engine::Time::deltaTime() * 2;
        if (cycle >= 1) cycle -= 1;
        if (archers) {
            // The group's draw: 1, 2, 3 in turn, then all back.
            const float p = std::fmod(engine::Time::time() * 0.5f, 1.0f);
            for (int k = 0; k < 3; ++k) {
                // Over a cycle of two seconds each weight rises in its own quarter and then holds,
                // and the last quarter lowers all three together. At p = 0.3 they are 1, 0.2 and
                // 0; at p = 0.875 each is 0.5. Both branches give 1 at p = 0.75, so nothing jumps
                // there.
                const float w = p < 0.75f ? engine::Clamp01(4 * (p - 0.25f * static_cast<float>(k)))
                                          : engine::Clamp01(1 - 4 * (p - 0.75f));
                material->SetFloat(engine::ShaderProperty::ClipWeight(k), w);
            }
            return;
        }
        // The cycle takes half a second, and the sine is 0 at both ends and 1 in the middle. Clip
        // 2 follows it in the first half and clip 1 in the second, while clip 3 follows it
        // throughout. At cycle 0.25 clips 2 and 3 are at about 0.71 and clip 1 is at 0.
        const float w = engine::Sin(cycle * 3.14159265f);
        material->SetFloat(engine::ShaderProperty::kClip3Weight, w);
        material->SetFloat(engine::ShaderProperty::kClip1Weight, cycle > 0.5f ? w : 0);
        material->SetFloat(engine::ShaderProperty::kClip2Weight, cycle < 0.5f ? w : 0);
    }
};

// One unit: circles its group's rally point; some strike, which shows as their own attack
// chain in their property block (clips 4 and 5), and flash when struck.
class Walker : public engine::Component {
public:
    Vec3 centre;
    float radius = 1, angle = 0, speed = 0.3f;
    bool striking = false;
    float strikePhase = 0;
    engine::Handle<MeshRenderer> body;
    void Update() override {
        const float dt = engine::Time::deltaTime();
        // The speed is an angle in radians per second, so the pace over the ground is speed times
        // radius.
        angle += speed * dt;
        const Vec3 p = centre + Vec3{engine::Cos(angle) * radius, 0, engine::Sin(angle) * radius};
        node()->SetPosition(p);
        // Yaw runs against the angle, hence the minus sign. At angle 0 the unit is on the +x side
        // and a positive speed carries it towards +z, which is yaw 0. With a negative speed it
        // circles the other way and needs the half turn to face where it goes.
        node()->SetRotation(Quat::Euler(0, -angle * engine::kRad2Deg + (speed > 0 ? 0 : 180), 0));
        MeshRenderer* r = body.Get();
        // Units that do not strike, or whose renderer is gone, still walk but leave the property
        // block alone.
        if (!striking || !r) return;
        // One strike takes 1 / 1.2, about 0.83 seconds, and wraps back to 0.
        strikePhase = std::fmod(strikePhase + dt * 1.2f, 1.0f);
        const float a = strikePhase;
        auto& block = r->PropertyBlock();
        float w4 = 0, w5 = 0;
        // The first third raises clip 4, the second blends it into clip 5 with weights that sum to
        // 1, and the last lowers clip 5. At a = 0.5 both are 0.5; at a = 0.9 clip 5 is down to
        // about 0.3. Neighbouring parts meet at equal values, so the pose stays smooth.
        if (a < 1.0f / 3) {
            w4 = engine::Clamp01(3 * a);
        } else if (a < 2.0f / 3) {
            const float b = engine::Clamp01(3 * (a - 1.0f / 3));
            w4 = 1 - b;
            w5 = b;
        } else {
            w5 = 1 - engine::Clamp01((a - 2.0f / 3) / 0.3333333f);
        }
        block.SetFloat(engine::ShaderProperty::kClip4Weight, w4);
        block.SetFloat(engine::ShaderProperty::kClip5Weight, w5);
        // The flash covers the last tenth of the strike: it starts near 0.8 and fades to 0 as the
        // phase reaches 1.
        block.SetFloat(engine::ShaderProperty::kFlashAmount, a > 0.9f ? (1 - a) * 8 : 0);
    }
};

// Flies an arc from one point to another, over and over.
class Flight : public engine::Component {
public:
    Vec3 from, to;
    float duration = 1, t = 0, height = 1.5f;
    void Update() override {
        // The phase runs from 0 to 1 in duration seconds and starts over, so duration must not be
        // zero. Keeping t in a field lets Build start each flight at another point of its arc.
        t = std::fmod(t + engine::Time::deltaTime() / duration, 1.0f);
        const Vec3 p = Vec3::Lerp(from, to, t) + Vec3{0, engine::Sin(t * 3.14159265f) * height, 0};
        // The same arc a little further on gives the direction of travel, so the model points up
        // while climbing and tips over past the top. Both lines must use the same curve.
        const Vec3 next =
            Vec3::Lerp(from, to, t + 0.01f) + Vec3{0, engine::Sin((t + 0.01f) * 3.14159265f) * height, 0};
        node()->SetPosition(p);
        node()->SetRotation(Quat::LookRotation(next - p));
    }
};

// The text line at the top and the currency row, drawn on the canvas each frame.
class Hud : public engine::Component {
public:
    void OnEnable() override {
        // The handler is registered under this component and removed by the same key in OnDisable.
        // Without that removal the overlay would go on drawing after the component is disabled.
        scene()->System<engine::RenderSystem>().onCanvas.Add([](engine::CanvasDrawList& c) { Draw(c); },
                                                             this);
    }
    void OnDisable() override { scene()->System<engine::RenderSystem>().onCanvas.RemoveAll(this); }
    // Screen size is read on each draw, so the layout follows a resized window. Each dark plate is
    // filled before its text, which would otherwise be covered. The text boxes span the full width
    // and centre their text, so it lines up with plates centred on half the width.
    static void Draw(engine::CanvasDrawList& c) {
        const float w = static_cast<float>(engine::Screen::width());
        const float scale = Diorama::HudScale(engine::Screen::width(), engine::Screen::height());
        engine::TextStyle title;
        title.size = 56 * scale;
        title.align = engine::TextStyle::Align::Center;
        title.valign = engine::TextStyle::VAlign::Middle;
        const float cy = Diorama::TitleCentreY(engine::Screen::width(), engine::Screen::height());
        c.FillRect({w * 0.5f - 200 * scale, cy - 44 * scale, 400 * scale, 88 * scale},
                   {0.05f, 0.08f, 0.15f, 0.72f});
        c.DrawText(Diorama::TitleText(), {0, cy - 44 * scale, w, 88 * scale}, title);
        engine::TextStyle row;
        row.size = 36 * scale;
        row.align = engine::TextStyle::Align::Center;
        row.valign = engine::TextStyle::VAlign::Middle;
        c.FillRect({w * 0.5f - 190 * scale, 30 * scale, 380 * scale, 64 * scale},
                   {0.05f, 0.08f, 0.15f, 0.72f});
        // The sprite tags rely on RegisterTextSprites, which Build calls before it adds this
        // component.
        c.DrawText("<sprite=0> 150    <sprite=1> 12", {0, 30 * scale, w, 64 * scale}, row);
    }
};

// Gives the node a renderer and returns it, so that the caller can keep a handle to it, as the
// units do.
MeshRenderer* AddModel(Node* n, std::shared_ptr<engine::Mesh> mesh,
                       std::shared_ptr<engine::Material> material) {
    auto* r = n->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(material));
    return r;
}

// The position is local to the parent. It equals the world position for nodes placed directly
// under the diorama's root, which stays at the origin.
Node* Model(Scene& scene, const std::string& name, Node* parent, Vec3 at, std::shared_ptr<engine::Mesh> mesh,
            std::shared_ptr<engine::Material> material) {
    Node* n = scene.CreateNode(name, parent);
    n->SetLocalPosition(at);
    AddModel(n, std::move(mesh), std::move(material));
    return n;
}

// The cells of the board: the "Board" template when the content has it, else the two rings of the
// authored layout drawn as plain hexagons.
std::vector<std::pair<Vec3, bool>> BuildBoard(Scene& scene, Node* world) {
    // Each entry holds a cell centre in world space and whether it is the king's tile.
    std::vector<std::pair<Vec3, bool>> cells;
    if (!scene.Templates().Has(kBoardTemplate)) RegisterBoardTemplates(scene.Templates());
    if (Node* board = scene.Instantiate(kBoardTemplate, world)) {
        // The board is raised before the cells are read, since their world positions below must
        // include the ground height.
        board->SetLocalPosition({0, kGroundHeight, 0});
        ModelLibrary& models = ModelLibrary::Instance();
        for (GridElement* cell : board->GetComponentsInChildren<GridElement>(true)) {
            // Shown at once, as after the board's intro, with the two-tone cell model.
            if (MeshRenderer* hexagon = cell->meshRenderer.Get()) {
                hexagon->mesh = models.Cell();
                hexagon->SetEnabled(true);
            }
            cells.push_back({cell->node()->Position(), cell->isKingTile});
        }
        return cells;
    }
    Node* board = scene.CreateNode("Board", world);
    board->SetLocalPosition({0, kGroundHeight, 0});
    const float d = 1.7f;
    // The plain layout has the king's cell in the centre, then rings of 6 and 12 cells, 19 in all.
    cells.push_back({Vec3{0, kGroundHeight, 0}, true});
    for (int ring = 1; ring <= 2; ++ring)
        for (int i = 0; i < 6 * ring; ++i) {
            // A ring has six sides of as many steps as its number. The corner lies at a0, and the
            // way to the next corner points 120 degrees further, at a1. For ring 2 and i = 3, side
            // is 1 and step is 1: the corner is (0, 3.4), the step adds (-1.47, -0.85), and the
            // cell lies at about (-1.47, 2.55).
            const int side = i / ring, step = i % ring;
            const float a0 = (60.0f * static_cast<float>(side) + 30) * engine::kDeg2Rad;
            const float a1 = (60.0f * static_cast<float>(side + 2) + 30) * engine::kDeg2Rad;
            const Vec3 corner{engine::Cos(a0) * d * static_cast<float>(ring), 0,
                              engine::Sin(a0) * d * static_cast<float>(ring)};
            const Vec3 dir{engine::Cos(a1) * d, 0, engine::Sin(a1) * d};
            cells.push_back({corner + dir * static_cast<float>(step) + Vec3{0, kGroundHeight, 0}, false});
        }
    ModelLibrary& models = ModelLibrary::Instance();
    // The list holds world positions but the board node is already raised, so the ground height is
    // taken off again to get the local position.
    for (size_t i = 0; i < cells.size(); ++i)
        Model(scene, "Cell " + std::to_string(i), board, cells[i].first - Vec3{0, kGroundHeight, 0},
              models.Cell(), models.CellMaterial());
    return cells;
}

}  // namespace

float Diorama::HudScale(int width, int height) {
    // The layout is designed for 720 by 1280, and the smaller ratio makes it fit both ways. 1080
    // by 1920 gives 1.5, while 1920 by 1080 gives about 0.84 because height is the limit.
    return std::fmin(static_cast<float>(width) / 720.0f, static_cast<float>(height) / 1280.0f);
}

engine::Camera* Diorama::Build(Scene& scene, const DioramaOptions& options) {
    ModelLibrary& models = ModelLibrary::Instance();
    RegisterTextSprites();
    Node* world = scene.CreateNode("Diorama");

    // Framed as the card placement shows the board, at the size the options ask.
    engine::Camera* camera = Stage::Build(scene, world);
    // A default CameraValues supplies the pose, which replaces whatever Stage::Build set on the
    // camera.
    const CameraValues pose;
    camera->node()->SetPosition(pose.startPosition);
    camera->node()->SetRotation(Quat::Euler(pose.startRotation));
    camera->orthographicSize = options.cameraSize;

    const auto cells = BuildBoard(scene, world);

    // The king, its turning cone, and what the other cells hold.
    const BuildingKind onCells[] = {
        BuildingKind::Farm,       BuildingKind::ArcheryRange, BuildingKind::Blacksmith,
        BuildingKind::Watchtower, BuildingKind::PeasantHut,   BuildingKind::WarDrums,
        BuildingKind::Sanctuary,  BuildingKind::Catapult,     BuildingKind::Banner,
        BuildingKind::AxeCamp,    BuildingKind::BearDen,      BuildingKind::ValkyrieHall};
    // Counts buildings, not cells, so the king's tile and the empty cells use up no entry of
    // onCells. On the plain board of 19 cells this gives 15 buildings, and the first three kinds
    // appear twice.
    int placed = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        const Vec3 at = cells[i].first + Vec3{0, 0.01f, 0};
        if (cells[i].second) {
            Node* king = Model(scene, "King", world, at, models.King(Side::Player), models.StaticMaterial());
            king->SetRotation(Quat::Euler(0, 180, 0));
            Node* cone = scene.CreateNode("SightCone", world);
            // The cone is a sibling of the king and not its child, so its spin leaves the king
            // still. The extra height keeps it clear of the surface the king stands on.
            cone->SetPosition(at + Vec3{0, 0.03f, 0});
            cone->SetRotation(Quat::Euler(0, 200, 0));
            AddModel(cone, models.SightCone(8, 0.05f, 4.4f), models.SightMaterial());
            cone->AddComponent<Spin>()->degreesPerSecond = 50;
            auto* lives = king->AddComponent<engine::BarRenderer>();
            lives->offset = {0, 2.0f, 0};
            lives->width = 1.2f;
            lives->height = 0.16f;
            lives->fills = {{0.66f, Color{0.3f, 0.85f, 0.35f}}};
            continue;
        }
        // Leave a few cells empty, as a board mid-battle has them.
        if (i % 5 == 4) continue;
        const BuildingKind kind = onCells[static_cast<size_t>(placed) % std::size(onCells)];
        // The kind list has 12 entries, a multiple of 3, so a kind that comes round again shows
        // the same tier.
        const int tier = placed % 3;
        Node* b = Model(scene, BuildingKindName(kind), world, at, models.Building(kind, tier),
                        models.StaticMaterial());
        b->SetRotation(Quat::Euler(0, 180, 0));
        auto* bar = b->AddComponent<engine::BarRenderer>();
        bar->offset = {0, 1.25f, -0.2f};
        bar->width = 0.9f;
        // Spreads the bars between 0.2 and 0.8 without random numbers. For placed = 3 the product
        // 1.11 leaves 0.11, and the bar is filled to about 0.27.
        bar->fills = {
            {0.2f + 0.6f * std::fmod(static_cast<float>(placed) * 0.37f, 1.0f), Color{0.35f, 0.65f, 1.0f}}};
        ++placed;
    }

    // Both armies on the ring, groups of one kind and side sharing a material.
    const UnitKind kinds[] = {UnitKind::Peasant, UnitKind::Archer, UnitKind::AxeThrower, UnitKind::Bear,
                              UnitKind::Valkyrie};
    // Larger armies get more groups, from 2 up to 20: 60 units make 7 groups, and 240 would make
    // 22 but stop at 20.
    const int groups = std::max(2, std::min(20, options.units / 12 + 2));
    int made = 0;
    for (int g = 0; g < groups && made < options.units; ++g) {
        const Side side = g % 2 == 0 ? Side::Player : Side::Opponent;
        // Groups come in pairs, so each kind is given to the player first and then to the opponent
        // before the next kind has its turn.
        const UnitKind kind = kinds[(g / 2) % 5];
        const float a = (static_cast<float>(g) / static_cast<float>(groups)) * 6.2831853f + 0.3f;
        const float ringR = 5.3f + 0.6f * engine::Sin(static_cast<float>(g) * 1.3f);
        const Vec3 centre{engine::Cos(a) * ringR, kGroundHeight, engine::Sin(a) * ringR};
        Node* group = scene.CreateNode(std::string("Group ") + UnitKindName(kind), world);
        auto material = ModelLibrary::NewUnitMaterial(std::string(UnitKindName(kind)) +
                                                      (side == Side::Player ? "/P" : "/O"));
        material->SetColor(engine::ShaderProperty::kColor, Color::White());
        auto* walk = group->AddComponent<GroupWalk>();
        walk->material = material;
        walk->archers = kind == UnitKind::Archer;
        // The share is rounded up and the last group takes what remains. For 60 units in 7 groups,
        // six get 9 and the seventh gets 6. The sum never exceeds options.units, and with none
        // asked for the loop does not run.
        const int count = std::min(options.units - made, (options.units + groups - 1) / groups);
        for (int u = 0; u < count; ++u, ++made) {
            Node* n = scene.CreateNode(UnitKindName(kind), group);
            auto* r = AddModel(n, models.Unit(kind, side, (g / 2) % 3), material);
            auto* w = n->AddComponent<Walker>();
            w->centre = centre;
            // The square root gives each unit an equal share of the circle's area, so the middle
            // is not crowded. In a group of 9 the radii run from about 0.25 to 1.02.
            w->radius = 1.05f * std::sqrt((static_cast<float>(u) + 0.5f) / static_cast<float>(count));
            w->angle = static_cast<float>(u) * kGolden;
            // Dividing by the radius gives inner and outer units the same pace of 0.35 over the
            // ground. The floor of 0.3 keeps units near the centre from whirling round. The sign
            // makes the two sides circle in opposite directions.
            w->speed = (side == Side::Player ? 0.35f : -0.35f) / std::max(0.3f, w->radius);
            // Every third unit strikes, beginning with the first, so each group other than archers
            // has one. Their phases differ: units 0, 3 and 6 start at 0, 0.93 and 0.86.
            w->striking = kind != UnitKind::Archer && u % 3 == 0;
            w->strikePhase = std::fmod(static_cast<float>(u) * 0.31f, 1.0f);
            w->body = r;
        }
    }

    // Boats sailing in, and arrows and a stone on their way.
    const float boatAngles[] = {65, 118, 250};
    for (int i = 0; i < 3; ++i) {
        const float a = boatAngles[i] * engine::kDeg2Rad;
        const Vec3 at{engine::Cos(a) * 9.6f, kSeaHeight + 0.05f, engine::Sin(a) * 9.6f};
        Node* boat =
            Model(scene, "Boat", world, at, models.Boat(Side::Opponent, i != 1), models.StaticMaterial());
        // The height is left out of the direction to the centre, so the bow points at the island
        // and stays level.
        boat->SetRotation(Quat::LookRotation(-Vec3{at.x, 0, at.z}));
        // The phases lie about a third of a full turn apart, so the three boats do not rise
        // together.
        boat->AddComponent<Bob>()->phase = static_cast<float>(i) * 2.1f;
    }
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 1.1f;
        // The position given here does not matter, as Flight sets it from its own path on each
        // update.
        Node* p = Model(scene, "Arrow", world, {},
                        models.Projectile(i == 5 ? ProjectileKind::Stone : ProjectileKind::Arrow),
                        models.StaticMaterial());
        auto* f = p->AddComponent<Flight>();
        f->from = Vec3{engine::Cos(a) * 2.5f, kGroundHeight + 0.5f, engine::Sin(a) * 2.5f};
        f->to = Vec3{engine::Cos(a + 0.4f) * 6.5f, kGroundHeight + 0.3f, engine::Sin(a + 0.4f) * 6.5f};
        f->duration = 1.1f + 0.2f * static_cast<float>(i);
        // Different starting phases and durations keep the six from launching and landing
        // together. The last one is the stone, which also flies higher.
        f->t = static_cast<float>(i) * 0.17f;
        f->height = i == 5 ? 3.0f : 1.4f;
    }
    Node* burst = scene.CreateNode("Death burst", world);
    burst->SetPosition({-4.9f, kGroundHeight + 0.3f, 2.6f});
    auto* emitter = burst->AddComponent<engine::ParticleEmitter>();
    emitter->startColor = Color{1, 0.85f, 0.6f, 1};
    emitter->endColor = Color{0.6f, 0.55f, 0.5f, 0};
    emitter->emissionRate = 35;
    emitter->emitting = true;
    // The seed comes from the options, so the caller controls the random sequence behind the
    // particles.
    emitter->Seed(options.seed);

    if (options.hud) world->AddComponent<Hud>();
    return camera;
}

}  // namespace game::models
