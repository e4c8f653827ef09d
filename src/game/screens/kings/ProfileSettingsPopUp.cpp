/*
 * Builds the profile dialog and keeps it in step with the player's name and picture in the save.
 * Build creates the widgets and wires their events, Awake makes the picture tiles once through
 * SetUp, and OnEnable refreshes the selection marker at each opening. Typed text passes the name
 * rules in UpdatePlayerName before it is stored. The placeholder label shows the stored name
 * behind an empty field.
 */
#include "game/screens/kings/ProfileSettingsPopUp.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/content/GameSettings.h"
#include "game/meta/NameValidator.h"
#include "game/save/PlayerData.h"
#include "game/screens/kings/ProfilePicElement.h"
#include "game/ui/CanvasController.h"
#include "game/ui/UiKit.h"

namespace game {

namespace {
constexpr int kColumns = 4;
// A tile of 130 plus a gap of 20 makes a step of 150.
constexpr float kPicStep = ProfilePicElement::kSize + 20;
constexpr engine::Color kPlaceholder{0.62f, 0.66f, 0.75f, 1};
constexpr engine::Color kFieldEditing{1, 0.93f, 0.7f, 1};
}  // namespace

void ProfileSettingsPopUp::Build(engine::Scene& scene, engine::Node* element) {
    using namespace ui;
    Backdrop(scene, element);
    engine::Node* panel =
        Box(scene, element, "Panel", {0.5f, 0.5f}, {0, 0}, {640, 900}, UiColors::Panel)->node();
    Text(scene, panel, "Title", {0.5f, 1}, {0, -60}, {600, 70}, "Profile", ui::TypeScale::Title);
    Text(scene, panel, "NameLabel", {0, 1}, {40, -150}, {300, 50}, "Name", ui::TypeScale::Body,
         engine::Label::Align::Left);
    auto* popup = element->AddComponent<ProfileSettingsPopUp>();
    popup->closesOnBack = true;

    engine::Node* field =
        Box(scene, panel, "PlayerNameInput", {0, 1}, {40, -190}, {400, 90}, UiColors::Text)->node();
    popup->placeholder = Text(scene, field, "Placeholder", {0, 0.5f}, {20, 0}, {360, 70}, "",
                              ui::TypeScale::Body, engine::Label::Align::Left);
    popup->placeholder->color = kPlaceholder;
    engine::Label* typed = Text(scene, field, "Text", {0, 0.5f}, {20, 0}, {360, 70}, "", ui::TypeScale::Body,
                                engine::Label::Align::Left);
    typed->color = UiColors::TextDark;
    auto* input = field->AddComponent<engine::InputField>();
    input->textComponent = typed;
    input->characterLimit = kNameLimit;
    // Runs on each change of the text, so the placeholder vanishes with the first character and
    // returns when the field is emptied.
    input->onValueChanged.Add([popup](const std::string&) { popup->ShowPlaceholder(); });
    // Leaving the field and pressing OK share one path. If both fire for the same edit, the second
    // just stores the same name again.
    input->onEndEdit.Add([popup](const std::string&) { popup->UpdatePlayerName(); });
    popup->playerNameInput = input;
    popup->okButton = CaptionButton(scene, panel, "OK", {1, 1}, {-40, -190}, {150, 90}, "OK", UiColors::Good);
    popup->okButton->onClick.Add([popup] { popup->UpdatePlayerName(); });

    Text(scene, panel, "PicturesLabel", {0, 1}, {40, -320}, {400, 50}, "Picture", ui::TypeScale::Body,
         engine::Label::Align::Left);
    // The last column needs no gap after it, so the width is 4 * 150 - 20 = 580, which leaves 30
    // on either side of the 640 panel.
    engine::Node* grid =
        Place(scene, panel, "Pictures", {0.5f, 1}, {0, -380}, {kColumns * kPicStep - 20, 420})->node();
    popup->profilePicTemplate = ProfilePicElement::Create(scene, grid);
    popup->closeButton = CaptionButton(scene, panel, "Close", {0.5f, 0}, {-150, 50}, {260, 100}, "Close");
    popup->closeButton->onClick.Add([popup] { popup->Close(); });
    popup->settingsButton = CaptionButton(scene, panel, "Settings", {0.5f, 0}, {150, 50}, {260, 100},
                                          "Settings", UiColors::ButtonBlue);
    popup->settingsButton->onClick.Add([] { CanvasController::Open(CanvasController::Popups::Settings); });
}

void ProfileSettingsPopUp::Awake() {
    UI_Popup::Awake();
    SetUp();
}

// The tiles are made only once, so their markers must be compared with the save again at each
// opening.
void ProfileSettingsPopUp::OnEnable() {
    UI_Popup::OnEnable();
    UpdateProfilePicState();
}

// Focus is polled each frame, and the colour is written either way, so the field returns to its
// normal colour as soon as it loses focus.
void ProfileSettingsPopUp::Update() {
    engine::InputField* input = playerNameInput.Get();
    if (!input) return;
    if (auto* box = input->node()->GetComponent<engine::Image>())
        box->color = input->IsFocused() ? kFieldEditing : ui::UiColors::Text;
}

void ProfileSettingsPopUp::SetUp() {
    // A second call would append a second set of tiles on top of the first. The flag is set before
    // the template check, so a call without a template counts as done too.
    if (setUp_) return;
    setUp_ = true;
    ShowPlaceholder();
    ProfilePicElement* templ = profilePicTemplate.Get();
    if (!templ) return;
    templ->node()->SetActive(false);
    // The grid has one tile per picture in the game settings, and a tile's place in the list
    // equals its picture index.
    const int count = GameSettings::ProfilePicsCount();
    for (int i = 0; i < count; ++i) {
        ProfilePicElement* e = ProfilePicElement::Create(*scene(), templ->node()->Parent());
        // Tiles fill the grid row by row. Index 6 gives column 6 % 4 = 2 and row 6 / 4 = 1, so it
        // sits at (300, -150); y is negative because rows go down.
        e->node()->GetComponent<engine::RectTransform>()->anchoredPosition = {
            kPicStep * static_cast<float>(i % kColumns), -kPicStep * static_cast<float>(i / kColumns)};
        e->node()->SetActive(true);
        e->SetUpProfilePic(i);
        profilePicList.push_back(e);
    }
}

// Each tile gets its own index again, which changes nothing but its marker: the old one goes off
// and the stored one comes on.
void ProfileSettingsPopUp::UpdateProfilePicState() {
    for (const auto& h : profilePicList)
        if (ProfilePicElement* e = h.Get()) e->SetUpProfilePic(e->idx);
}

// A refused name returns before anything is written, and the typed text stays in the field for the
// player to correct.
void ProfileSettingsPopUp::UpdatePlayerName() {
    const engine::InputField* input = playerNameInput.Get();
    if (!input || !NameValidator::IsNameAllowed(input->text())) return;
    PlayerData::PlayerStats::PlayerName.value(input->text());
    ShowPlaceholder();
}

// The stored name shows while nothing is typed; it follows a rename at once.
void ProfileSettingsPopUp::ShowPlaceholder() {
    engine::Label* p = placeholder.Get();
    if (!p) return;
    p->text = PlayerData::PlayerStats::PlayerName.value();
    const engine::InputField* input = playerNameInput.Get();
    // While text is in the field the label stays hidden, even though its text was just updated;
    // the two labels share the same spot and would overlap.
    p->node()->SetActive(!input || input->text().empty());
}

// Reads the markers on the tiles, not the save, so it reports what the player sees.
int ProfileSettingsPopUp::SelectedPicture() const {
    for (const auto& h : profilePicList)
        if (const ProfilePicElement* e = h.Get(); e && e->IsSelected()) return e->idx;
    return -1;
}

}  // namespace game
