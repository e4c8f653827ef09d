#pragma once
// An in-game panel of test buttons and number fields, collapsed or expanded by one toggle
// button. The rows come from two factories (the templates): a subclass adds its rows in
// CreateAllInputs with CreateButton and CreateInput. The node carries the menu's CanvasGroup.
//
// Set the templates before the node becomes active: the creation step builds the rows.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Button;
class CanvasGroup;
class InputField;
class Label;
class Node;
}  // namespace engine

namespace framework {

class DebugButton : public engine::Component {
public:
    engine::Handle<engine::Label> title;
    engine::Handle<engine::Button> button;

    // Sets the title and makes onClick the button's only listener.
    void Setup(const std::string& titleText, std::function<void()> onClick);
    std::string Title() const;
};

class DebugInput : public engine::Component {
public:
    engine::Handle<engine::InputField> inputField;
    engine::Handle<engine::Label> titleText;
    // The current value as the field shows it; empty for a row that never refreshes.
    std::function<std::string()> getValue;
    // Refresh the field from getValue each time the row is enabled (the int form).
    bool refreshOnEnable = false;

    // Sets the title and the field, and makes onChanged the only listener of finished edits.
    void Setup(const std::string& title, const std::string& value,
               std::function<void(const std::string&)> onChanged, std::function<std::string()> currentValue);
    void OnValueChanged(const std::string& str);

    void OnEnable() override;
};

class DebugMenuBase : public engine::Component {
public:
    // Build a row under `parent`; the row index places it (0 is the toggle button's).
    using ButtonTemplate = std::function<DebugButton*(engine::Node* parent, int index)>;
    using InputTemplate = std::function<DebugInput*(engine::Node* parent, int index)>;

    InputTemplate debugInputTemplate;
    ButtonTemplate debugButtonTemplate;  // may be empty: no toggle button, no button rows
    engine::Handle<DebugButton> debugButton;
    std::vector<engine::Handle<engine::Node>> elements;
    bool isActive = true;
    bool isHidden = false;
    engine::Handle<engine::CanvasGroup> canvasGroup;

    void Awake() override;
    virtual void CreateAllInputs() = 0;
    virtual void ClickedToggleActive();

    DebugButton* CreateButton(const std::string& title, std::function<void()> onClick);
    DebugInput* CreateInput(const std::string& title, std::function<void(const std::string&)> onChanged,
                            std::function<std::string()> getValue);
    // The number forms: an entry that does not parse is not passed on; either way the field then
    // shows the value the game holds.
    DebugInput* CreateInput(const std::string& title, std::function<void(float)> onChanged,
                            std::function<float()> getValue);
    DebugInput* CreateInput(const std::string& title, std::function<void(int)> onChanged,
                            std::function<int()> getValue);

private:
    DebugInput* MakeInputRow();
    template <typename N>
    DebugInput* CreateNumberInput(const std::string& title, std::function<void(N)> onChanged,
                                  std::function<N()> getValue, bool (*parse)(const std::string&, N&),
                                  std::string (*text)(N));
};

// Whole numbers as the field takes them: optional spaces around an optional sign and digits.
bool ParseDebugInt(const std::string& text, int& out);
bool ParseDebugFloat(const std::string& text, float& out);

}  // namespace framework
