/*
 * Keeps the registered screen builders and makes the game's canvas from them. Registering only
 * stores a callback; GameCanvas::Build runs it, so registration has to come first. Build creates
 * the elements family by family, then the floating texts, layers, blocker and fade, and hands the
 * results to a controller that it activates last.
 */
#include "game/ui/GameCanvas.h"

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/effects/FloatingTexts.h"
#include "framework/ui/UIElements.h"

namespace game {
namespace {

// One map for each enumeration, created on first use. It belongs to no scene, so registrations
// stay until Clear and a later Build uses them again.
template <typename E>
std::map<E, ScreenBuilder>& Builders() {
    static std::map<E, ScreenBuilder> builders;
    return builders;
}

std::vector<ScreenBuilder>& Layers() {
    static std::vector<ScreenBuilder> layers;
    return layers;
}

template <typename E>
const ScreenBuilder* FindIn(E member) {
    auto& b = Builders<E>();
    auto it = b.find(member);
    // An empty std::function counts as no builder, because calling it would throw. Registering an
    // empty one therefore brings back the bare element.
    return it == b.end() || !it->second ? nullptr : &it->second;
}

engine::Node* Stretched(engine::Scene& scene, const std::string& name, engine::Node* parent) {
    engine::Node* n = scene.CreateNode(name, parent);
    n->AddComponent<engine::RectTransform>()->Stretch();
    return n;
}

// Elements are built inactive: their creation steps run when the flow first opens them.
template <typename Element, typename E>
engine::Handle<engine::Node> BuildElement(engine::Scene& scene, engine::Node* parent, E member) {
    engine::Node* n = scene.CreateNode(std::string(CanvasController::Name(member)), parent);
    n->SetActive(false);
    n->AddComponent<engine::RectTransform>()->Stretch();
    if (const ScreenBuilder* build = FindIn(member))
        (*build)(scene, n);
    else
        n->AddComponent<Element>();
    return n;
}

}  // namespace

// A second registration for the same panel replaces the first, whereas layers add up.
void GameScreens::Register(CanvasPanels panel, ScreenBuilder builder) {
    Builders<CanvasPanels>()[panel] = std::move(builder);
}
void GameScreens::Register(CanvasPopups popup, ScreenBuilder builder) {
    Builders<CanvasPopups>()[popup] = std::move(builder);
}
void GameScreens::Register(CanvasOverlays overlay, ScreenBuilder builder) {
    Builders<CanvasOverlays>()[overlay] = std::move(builder);
}
void GameScreens::RegisterLayer(ScreenBuilder builder) {
    // Build calls the layers without a check, so empty ones are kept out here. They run in the
    // order registered, which puts the last one in front of the others.
    if (builder) Layers().push_back(std::move(builder));
}
void GameScreens::Clear() {
    Layers().clear();
    Builders<CanvasPanels>().clear();
    Builders<CanvasPopups>().clear();
    Builders<CanvasOverlays>().clear();
}
const ScreenBuilder* GameScreens::Find(CanvasPanels panel) {
    return FindIn(panel);
}
const ScreenBuilder* GameScreens::Find(CanvasPopups popup) {
    return FindIn(popup);
}
const ScreenBuilder* GameScreens::Find(CanvasOverlays overlay) {
    return FindIn(overlay);
}

CanvasController* GameCanvas::Build(engine::Scene& scene) {
    engine::Node* root = scene.CreateNode("Canvas");
    root->AddComponent<engine::Canvas>();
    if (!scene.FindComponent<engine::EventSystem>(true))
        scene.CreateNode("EventSystem", root)->AddComponent<engine::EventSystem>();

    // The controller comes last so that its creation step sees every element.
    std::vector<engine::Handle<engine::Node>> panels, popups, overlays;
    // The casts need members numbered from 0 without gaps. An element's place in its list then
    // equals its member's value: panels[2] is TalentCards.
    for (int i = 0; i < CanvasController::kPanelCount; ++i)
        panels.push_back(BuildElement<framework::UI_Panel>(scene, root, static_cast<CanvasPanels>(i)));
    for (int i = 0; i < CanvasController::kOverlayCount; ++i)
        overlays.push_back(BuildElement<framework::UI_Overlay>(scene, root, static_cast<CanvasOverlays>(i)));
    for (int i = 0; i < CanvasController::kPopupCount; ++i)
        popups.push_back(BuildElement<framework::UI_Popup>(scene, root, static_cast<CanvasPopups>(i)));
    // Damage numbers and "LEVEL UP" over the popups a placement shows, under the hints and the fade.
    framework::FloatingTexts::Build(root);
    for (const ScreenBuilder& layer : Layers()) layer(scene, root);

    engine::Node* blocker = Stretched(scene, "InteractionBlocker", root);
    blocker->AddComponent<engine::Image>()->color = {0, 0, 0, 0};
    engine::Node* fadeNode = Stretched(scene, "FadeToBlack", root);
    auto* fade = fadeNode->AddComponent<engine::Image>();
    // Starts opaque, so the canvas is covered in black until the alpha is lowered.
    fade->color = {0, 0, 0, 1};

    engine::Node* controllerNode = scene.CreateNode("CanvasController", root);
    // Kept inactive while the fields are filled. On an active node the controller's Awake could
    // run before it has its element lists; SetActive(true) below starts it with everything in
    // place.
    controllerNode->SetActive(false);
    auto* controller = controllerNode->AddComponent<CanvasController>();
    controller->panels = std::move(panels);
    controller->popups = std::move(popups);
    controller->overlays = std::move(overlays);
    controller->interactionBlocker = blocker;
    controller->canvas = root->GetComponent<engine::Canvas>();
    controller->fadeToBlackImage = fade;
    controllerNode->SetActive(true);
    root->DontDestroyOnLoad();
    // Null when another controller is already the current instance, so callers have to check.
    return controller->Current() == controller ? controller : nullptr;
}

}  // namespace game
