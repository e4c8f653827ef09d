#pragma once
// A one-line text field: a press selects it for editing (a click on it after an ended edit
// starts another), typed text is appended up to the
// character limit (in code points; 0: no limit), Backspace removes the last character, and
// Enter or losing the selection ends the edit with onEndEdit. Control characters are not taken.
// The label, when set, shows the text as typed (rich text off, so tags stay plain).
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Label;

class InputField : public Component, public ISelectHandler, public IPointerClickHandler {
public:
    int characterLimit = 0;
    bool interactable = true;
    Handle<Label> textComponent;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit) without raising events.
    void SetText(std::string text);
    bool IsFocused() const { return focused_; }

    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const std::string& utf8) override;
    void OnKeyInput(const KeyEvent& e) override;
    void OnPointerClick(PointerEventData&) override { OnSelect(); }

private:
    void EndEdit();
    void Show();

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
