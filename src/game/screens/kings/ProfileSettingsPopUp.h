#pragma once
// The player's name and profile picture. A typed name is stored when the name rules allow it (at
// the end of the edit or with OK); a refused one is dropped without a word and the stored name
// stays. A picture pressed becomes the player's picture. The game's settings open from here.
#include <vector>

#include "engine/scene/Handle.h"
#include "framework/ui/UIElements.h"
#include "game/meta/NameValidator.h"

namespace engine {
class Button;
class InputField;
class Label;
class Node;
class Scene;
}  // namespace engine

namespace game {

class ProfilePicElement;

class ProfileSettingsPopUp : public framework::UI_Popup {
public:
    // Typed names are cut here, so a name fits the menu and the leaderboard rows.
    static constexpr int kNameLimit = static_cast<int>(NameValidator::kMaxLength);

    engine::Handle<ProfilePicElement> profilePicTemplate;
    engine::Handle<engine::InputField> playerNameInput;
    std::vector<engine::Handle<ProfilePicElement>> profilePicList;
    engine::Handle<engine::Label> placeholder;
    engine::Handle<engine::Button> okButton;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> settingsButton;  // opens the settings popup

    static void Build(engine::Scene& scene, engine::Node* element);

    void Awake() override;
    void OnEnable() override;
    // The field lights up while it takes typing (there is no caret).
    void Update() override;

    // Once, when first opened: the placeholder and one element per profile picture.
    void SetUp();
    void UpdateProfilePicState();
    void UpdatePlayerName();

    // The index of the element showing the selection marker, -1 when none does.
    int SelectedPicture() const;

private:
    void ShowPlaceholder();
    bool setUp_ = false;
};

}  // namespace game
