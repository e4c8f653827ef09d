/*
 * Builds a debug overlay and ties its rows to two visibility flags and to the player's currency
 * amounts. Build assembles the menu node while it is inactive, hands it the two row templates and
 * then activates it; Awake sets the starting flags and runs one toggle. CreateAllInputs adds the
 * rows, whose callbacks change isHidden, allUIHidden or a stored amount. Retitle copies the flags
 * into the button texts, while ClickedToggleActive turns them into the alpha of the game's
 * interface.
 */
#include "game/screens/debug/DebugMenu.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/Cost.h"
#include "game/save/PlayerData.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {

namespace kit = game::ui;
using engine::Vec2;

constexpr float kRowHeight = 56;
constexpr float kRowGap = 6;
constexpr float kRowWidth = 360;
// The toggle stays on screen (invisible while the menu is hidden), so it takes little room.
constexpr float kToggleWidth = 220;
// Over the game's canvas and everything on it.
constexpr int kSortingOrder = 100;

const char* BoolText(bool b) {
    return b ? "True" : "False";
}

// Row i under the toggle button, down the left edge.
Vec2 RowPosition(int index) {
    // Rows are 62 apart (56 high plus a gap of 6): index 0 sits at y 100, index 1 at 38 and index
    // 2 at -24.
    return {8, 100 - static_cast<float>(index) * (kRowHeight + kRowGap)};
}

framework::DebugButton* BuildButtonRow(engine::Scene& scene, engine::Node* parent, int index) {
    // Only index 0 gets the toggle's width of 220; the later rows are 360 wide. The caption starts
    // empty and is written later through row->title.
    engine::Button* b = kit::CaptionButton(scene, parent, "DebugButton", {0, 0.5f}, RowPosition(index),
                                           {index == 0 ? kToggleWidth : kRowWidth, kRowHeight}, "",
                                           {0.25f, 0.25f, 0.3f, 0.9f});
    kit::CaptionOf(b)->color = kit::UiColors::Text;
    kit::CaptionOf(b)->fontSize = kit::TypeScale::Caption;
    auto* row = b->node()->AddComponent<framework::DebugButton>();
    row->title = kit::CaptionOf(b);
    row->button = b;
    return row;
}

framework::DebugInput* BuildInputRow(engine::Scene& scene, engine::Node* parent, int index) {
    // The title's 150, the field's 190 and the offsets of 10 and 6 use 356 of the row's 360, so
    // widening one part means narrowing another.
    engine::Image* back = kit::Box(scene, parent, "DebugInput", {0, 0.5f}, RowPosition(index),
                                   {kRowWidth, kRowHeight}, {0.25f, 0.25f, 0.3f, 0.9f});
    engine::Node* n = back->node();
    auto* row = n->AddComponent<framework::DebugInput>();
    row->titleText = kit::Text(scene, n, "Title", {0, 0.5f}, {10, 0}, {150, kRowHeight}, "",
                               kit::TypeScale::Caption, engine::Label::Align::Left);
    engine::Image* field =
        kit::Box(scene, n, "Field", {1, 0.5f}, {-6, 0}, {190, kRowHeight - 10}, {1, 1, 1, 1});
    // The InputField sits on the white box and shows its text through a separate child label,
    // linked by textComponent; that label is dark to be readable on white.
    auto* input = field->node()->AddComponent<engine::InputField>();
    engine::Label* text =
        kit::Text(scene, field->node(), "Text", {0.5f, 0.5f}, {0, 0}, {180, kRowHeight - 10}, "",
                  kit::TypeScale::Caption, engine::Label::Align::Left);
    text->color = kit::UiColors::TextDark;
    input->textComponent = text;
    row->inputField = input;
    return row;
}

}  // namespace

bool DebugMenu::Wanted(bool flag) {
#ifdef SPINWARD_DEV
    (void)flag;
    return true;
#else
    return flag;
#endif
}

DebugMenu* DebugMenu::Build(engine::Scene& scene, bool flag) {
    if (!Wanted(flag)) return nullptr;
    engine::Node* canvasNode = scene.CreateNode("DebugCanvas");
    canvasNode->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    canvasNode->DontDestroyOnLoad();
    engine::Node* menuNode = kit::Fill(scene, canvasNode, "DebugMenu")->node();
    // Held inactive while the templates and allUIGroup are filled in, because the toggle at the
    // end of Awake already reads allUIGroup.
    menuNode->SetActive(false);
    menuNode->AddComponent<engine::CanvasGroup>();
    auto* menu = menuNode->AddComponent<DebugMenu>();
    // Both templates hold the scene by reference, so the scene object must outlive every row built
    // through them.
    menu->debugButtonTemplate = [&scene](engine::Node* parent, int index) {
        return BuildButtonRow(scene, parent, index);
    };
    menu->debugInputTemplate = [&scene](engine::Node* parent, int index) {
        return BuildInputRow(scene, parent, index);
    };
    // The first root named "Canvas" that has a Canvas component is taken, and its existing group
    // is reused. The menu's own root is called "DebugCanvas" and cannot match. With no match
    // allUIGroup stays empty and the toggle leaves the interface alone.
    for (engine::Node* n : scene.Roots())
        if (n->Name() == "Canvas" && n->GetComponent<engine::Canvas>()) {
            menu->allUIGroup = n->GetComponent<engine::CanvasGroup>();
            if (!menu->allUIGroup) menu->allUIGroup = n->AddComponent<engine::CanvasGroup>();
            break;
        }
    menuNode->SetActive(true);
    return menu;
}

void DebugMenu::Awake() {
    DebugMenuBase::Awake();
    isActive = true;
    isHidden = true;
    // Titles are written again because isHidden has just been set; the first button now ends in
    // "True".
    Retitle();
    ClickedToggleActive();
}

void DebugMenu::Retitle() {
    // The checks let this run before the buttons exist or when a button has no title.
    if (toggleHideMenu && toggleHideMenu->title)
        toggleHideMenu->title->text = std::string("Toggle Debug menu hidden: ") + BoolText(isHidden);
    if (toggleHideAllUI && toggleHideAllUI->title)
        toggleHideAllUI->title->text = std::string("Toggle All UI hidden: ") + BoolText(allUIHidden);
}

// The switches change their flag and title only; the flag takes effect at the next toggle.
void DebugMenu::CreateAllInputs() {
    // Created without a caption, since Retitle below writes both titles once both handles are
    // assigned.
    toggleHideMenu = CreateButton("", [this] {
        isHidden = !isHidden;
        Retitle();
    });
    toggleHideAllUI = CreateButton("", [this] {
        allUIHidden = !allUIHidden;
        Retitle();
    });
    Retitle();
    // Each callback copies type, because the loop variable is gone by the time a row is used.
    for (CurrencyType type : {CurrencyType::Coins, CurrencyType::Gems})
        CreateInput(CurrencyTypeName(type), std::function<void(int)>([type](int amount) {
                        PlayerData::Currency::SetCurrencyAmount(type, amount);
                    }),
                    std::function<int()>([type] { return PlayerData::Currency::GetCurrencyAmount(type); }));
}

void DebugMenu::ClickedToggleActive() {
    // The base call comes first so that the alpha follows isActive as it stands after the toggle.
    // Only a collapsed menu with allUIHidden set gives 0; the other three combinations give 1, so
    // expanding the menu brings the interface back.
    DebugMenuBase::ClickedToggleActive();
    if (allUIGroup) allUIGroup->alpha = !isActive && allUIHidden ? 0.0f : 1.0f;
}

}  // namespace game
