/*
 * Builds the settings dialog as a column of rows, each with a name and a button showing the
 * current value. The Row number ties everything together: it picks the name, the button, the
 * stored value and the caption. A tap goes to Toggle, which changes the save, adjusts the music if
 * needed, applies the settings to the scene and refreshes the captions. Opening the popup
 * refreshes them as well.
 */
#include "game/screens/kings/SettingsPopup.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/services/Sounds.h"
#include "game/save/PersistentData.h"
#include "game/save/PlayerData.h"
#include "game/ui/PlayerSettings.h"
#include "game/ui/TypeScale.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {

namespace Settings = PlayerData::Settings;

// The order must follow the Row enum, because Build reads names by row number; a row added or
// moved there needs the same change here.
constexpr const char* kRowNames[SettingsPopup::kRows] = {"Sound",       "Music",        "Vibration",
                                                         "Screen size", "Side colours", "Reduce motion"};
// Buttons are 90 high, so this leaves a gap of 22 between rows.
constexpr float kRowStep = 112;

// Maps a row to its on/off value in the save. The interface size gives null because it is an
// index, not a switch, so callers handle that row first.
BoolData* SwitchOf(SettingsPopup::Row row) {
    switch (row) {
        case SettingsPopup::Sound:
            return &Settings::SoundEnabled;
        case SettingsPopup::Music:
            return &Settings::MusicEnabled;
        case SettingsPopup::Vibration:
            return &Settings::HapticsEnabled;
        case SettingsPopup::SideColors:
            return &Settings::SafeSideColors;
        case SettingsPopup::ReduceMotion:
            return &Settings::ReduceMotion;
        default:
            return nullptr;
    }
}

}  // namespace

void SettingsPopup::Build(engine::Scene& scene, engine::Node* element) {
    using namespace ui;
    Backdrop(scene, element);
    engine::Node* panel =
        Box(scene, element, "Panel", {0.5f, 0.5f}, {0, 0}, {640, 1000}, UiColors::Panel)->node();
    Text(scene, panel, "Title", {0.5f, 1}, {0, -60}, {600, 70}, "Settings", 52);
    auto* popup = element->AddComponent<SettingsPopup>();
    popup->closesOnBack = true;
    for (int i = 0; i < kRows; ++i) {
        // Rows run downwards from -160: row 3, the screen size, lands at -160 - 3 * 112 = -496.
        const float y = -160 - kRowStep * static_cast<float>(i);
        Text(scene, panel, std::string(kRowNames[i]) + "Label", {0, 1}, {40, y}, {330, 90}, kRowNames[i], ui::TypeScale::Body,
             engine::Label::Align::Left);
        // The caption starts empty; Refresh fills it when the popup is enabled.
        engine::Button* b =
            CaptionButton(scene, panel, kRowNames[i], {1, 1}, {-40, y}, {230, 90}, "", UiColors::ButtonBlue);
        const Row row = static_cast<Row>(i);
        // The handler checks its handle before use, so a press does nothing once the popup is
        // gone. The row is copied, as the loop moves on before any press.
        b->onClick.Add([popup = engine::Handle<SettingsPopup>(popup), row] {
            if (popup) popup->Toggle(row);
        });
        popup->buttons[static_cast<size_t>(i)] = b;
    }
    popup->closeButton = CaptionButton(scene, panel, "Close", {0.5f, 0}, {0, 50}, {300, 100}, "Close");
    popup->closeButton->onClick.Add([popup = engine::Handle<SettingsPopup>(popup)] {
        if (popup) popup->Close();
    });
}

void SettingsPopup::OnEnable() {
    UI_Popup::OnEnable();
    Refresh();
}

std::string SettingsPopup::Caption(Row row) {
    if (row == UiSize) {
        const int i = Settings::UiScale.value();
        // A stored size outside 0 to 2 shows the name at index 1 instead of reading past the
        // table.
        return PlayerSettings::kUiScaleNames[i >= 0 && i < 3 ? i : 1];
    }
    BoolData* s = SwitchOf(row);
    // This row names the colour pair in use, as "On" would not tell the player which colours to
    // expect.
    if (row == SideColors) return s && s->value() ? "Blue/orange" : "Blue/red";
    return s && s->value() ? "On" : "Off";
}

void SettingsPopup::Toggle(Row row) {
    if (row == UiSize) {
        // Cycles through the three sizes: 0, 1, 2 and back to 0.
        Settings::UiScale.value((Settings::UiScale.value() + 1) % 3);
    } else if (BoolData* s = SwitchOf(row)) {
        s->value(!s->value());
    }
    // The switch has already been flipped above, so this reads the new value: on resumes the
    // music, off stops it.
    if (row == Music) {
        if (Settings::MusicEnabled.value())
            framework::Sounds::Current().ResumeMusic();
        else
            framework::Sounds::Current().StopMusic();
    }
    // Applied after the store, so the scene gets the new values. Without a scene the setting is
    // still saved and the captions still change.
    if (engine::Scene* s = scene()) PlayerSettings::Apply(*s);
    Refresh();
}

void SettingsPopup::Refresh() {
    for (int i = 0; i < kRows; ++i)
        if (engine::Label* caption = ui::CaptionOf(buttons[static_cast<size_t>(i)].Get()))
            caption->text = Caption(static_cast<Row>(i));
}

}  // namespace game
