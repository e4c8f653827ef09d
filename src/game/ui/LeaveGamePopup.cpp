/*
 * Builds a yes-or-no question as a layer on the canvas and shows or hides it. The component sits
 * on the layer node, and only the dialog node below it is switched, so Find reaches the popup also
 * while the dialog is closed. Yes asks the app to quit, No hides the dialog.
 */
#include "game/ui/LeaveGamePopup.h"

#include "engine/core/App.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/CanvasControllerBase.h"
#include "game/ui/UiKit.h"

namespace game {

void LeaveGamePopup::Build(engine::Scene& scene, engine::Node* root) {
    using namespace ui;
    engine::Node* layer = Fill(scene, root, kName)->node();
    auto* popup = layer->AddComponent<LeaveGamePopup>();
    engine::Node* dialog = Fill(scene, layer, "Dialog")->node();
    Backdrop(scene, dialog);
    engine::Node* panel =
        Box(scene, dialog, "Panel", {0.5f, 0.5f}, {0, 0}, {560, 340}, UiColors::Panel)->node();
    Text(scene, panel, "Question", {0.5f, 1}, {0, -50}, {520, 80}, kQuestion, ui::TypeScale::Title);
    popup->yesButton =
        CaptionButton(scene, panel, "Yes", {0.5f, 0}, {-130, 50}, {220, 100}, "Yes", UiColors::Bad);
    popup->noButton = CaptionButton(scene, panel, "No", {0.5f, 0}, {130, 50}, {220, 100}, "No");
    popup->yesButton->onClick.Add([] { engine::App::RequestQuit(); }, popup);
    popup->noButton->onClick.Add([popup] { popup->Hide(); }, popup);
    popup->dialog = dialog;
    dialog->SetActive(false);
}

LeaveGamePopup* LeaveGamePopup::Find() {
    const framework::CanvasControllerCore* c = framework::CanvasControllerCore::Current();
    const engine::Canvas* canvas = c ? c->canvas.Get() : nullptr;
    if (!canvas) return nullptr;
    // Only direct children are searched, so Build must be given the canvas root itself, as the
    // layer builders are.
    for (engine::Node* child : canvas->node()->Children())
        if (child->Name() == kName) return child->GetComponent<LeaveGamePopup>();
    return nullptr;
}

void LeaveGamePopup::Show() {
    if (engine::Node* d = dialog.Get()) d->SetActive(true);
}

void LeaveGamePopup::Hide() {
    if (engine::Node* d = dialog.Get()) d->SetActive(false);
}

bool LeaveGamePopup::IsShown() const {
    const engine::Node* d = dialog.Get();
    // Asks about the parents too: an open dialog under a switched-off layer or canvas doesn't
    // count as shown.
    return d && d->ActiveInHierarchy();
}

}  // namespace game
