/*
 * Tints the screen's edges for a while and fades them out. PlayVignette adds an entry to anims and
 * starts a routine that turns alphaCurve into that entry's alpha; ShowStrongest then writes the
 * largest alpha in the list to the CanvasGroup. A finished routine removes its entry. Disable and
 * OnDestroy stop the routines before clearing the list, because the callbacks capture `this`.
 */
#include "game/screens/ingame/VignetteFX.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/routines/RoutineHelper.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {

constexpr engine::Color kVignetteColor{0.85f, 0.05f, 0.05f, 1};
constexpr float kEdge = 70;

}  // namespace

void VignetteFX::Awake() {
    SingletonScene::Awake();
    // A curve that already has keys is kept. The default peaks at a quarter of the duration: with
    // maxAlpha 0.4, a 2-second play reaches 0.4 after half a second.
    if (alphaCurve.Keys().empty()) alphaCurve = engine::AnimationCurve({{0, 0}, {0.25f, 1}, {1, 0}});
    Disable();
}

void VignetteFX::OnDestroy() {
    for (const auto& a : anims) framework::RoutineHelper::StopRoutine(a->routine);
    anims.clear();
    SingletonScene::OnDestroy();
}

// A hidden picture reports 0, whatever alpha its group still holds.
float VignetteFX::Alpha() const {
    const engine::CanvasGroup* g = vignette.Get();
    return g && g->node()->ActiveSelf() ? g->alpha : 0;
}

void VignetteFX::SetVignetteAlpha(float a) {
    if (engine::CanvasGroup* g = vignette.Get()) g->alpha = a;
}

void VignetteFX::ShowStrongest() {
    float strongest = 0;
    for (const auto& a : anims) strongest = std::max(strongest, a->alpha);
    SetVignetteAlpha(strongest);
}

void VignetteFX::PlayVignette(float duration) {
    engine::CanvasGroup* g = vignette.Get();
    if (!g) return;
    g->node()->SetActive(true);
    auto entry = std::make_shared<VignetteAlpha>();
    anims.push_back(entry);
    // The list owns the entry; the callbacks only refer to it weakly, so they do not keep it alive
    // once it has been dropped.
    std::weak_ptr<VignetteAlpha> weak = entry;
    entry->routine = framework::RoutineHelper::Lerp(
        duration,
        [this, weak](float t) {
            if (auto e = weak.lock()) e->alpha = alphaCurve.Evaluate(t) * maxAlpha;
            ShowStrongest();
        },
        [this, weak] {
            auto e = weak.lock();
            anims.erase(std::remove(anims.begin(), anims.end(), e), anims.end());
            // The remaining plays take over at once: if one at 0.1 is left, the alpha becomes 0.1,
            // and with none left it becomes 0. The node stays active until Disable.
            ShowStrongest();
        });
}

void VignetteFX::Disable() {
    for (const auto& a : anims) framework::RoutineHelper::StopRoutine(a->routine);
    anims.clear();
    SetVignetteAlpha(0);
    if (engine::CanvasGroup* g = vignette.Get()) g->node()->SetActive(false);
}

VignetteFX* VignetteFX::Build(engine::Scene& scene, engine::Node* parent) {
    engine::Node* root = ui::Fill(scene, parent, "Vignette")->node();
    engine::Node* picture = ui::Fill(scene, root, "Picture")->node();
    auto* group = picture->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    // Strips along the four edges, stretched with the canvas.
    struct Edge {
        const char* name;
        engine::Vec2 min, max, pivot, size;
    } edges[] = {{"Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, kEdge}},
                 {"Bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, kEdge}},
                 {"Left", {0, 0}, {0, 1}, {0, 0.5f}, {kEdge, 0}},
                 {"Right", {1, 0}, {1, 1}, {1, 0.5f}, {kEdge, 0}}};
    for (const Edge& e : edges) {
        engine::Image* strip = ui::Box(scene, picture, e.name, e.pivot, {0, 0}, e.size, kVignetteColor);
        strip->raycastTarget = false;
        auto* rect = strip->node()->GetComponent<engine::RectTransform>();
        rect->anchorMin = e.min;
        rect->anchorMax = e.max;
    }
    auto* fx = root->AddComponent<VignetteFX>();
    fx->vignette = group;
    // Disable can hide the picture only once the vignette handle is set, so it is called here
    // after the assignment.
    fx->Disable();
    return fx;
}

}  // namespace game
