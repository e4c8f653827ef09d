/*
 * Keeps a field's text as UTF-8 and edits it while focused. Selection sets the focus, typed text
 * and Backspace change the text, refresh the label and then raise onValueChanged, and Enter or
 * deselection goes through EndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"

namespace engine {

namespace {

// UTF-8 bytes after the first of a code point have the form 10xxxxxx.
bool Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Keeps the first `limit` code points.
void CutTo(std::string& s, int limit) {
    if (limit <= 0) return;
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (Continuation(s[i])) continue;
        // True at the first byte past the limit's last code point, so no sequence is split: limit
        // 2 cuts "abc" at index 2.
        if (n++ == limit) {
            s.resize(i);
            return;
        }
    }
}

}  // namespace

void InputField::SetText(std::string text) {
    CutTo(text, characterLimit);
    text_ = std::move(text);
    Show();
}

void InputField::Show() {
    if (Label* l = textComponent.Get()) {
        l->text = text_;
        l->richText = false;
    }
}

void InputField::OnSelect() {
    focused_ = interactable && CanvasGroup::InteractableAt(node());
}

void InputField::OnDeselect() {
    EndEdit();
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before the event, so a deselection caused by a handler does not raise onEndEdit
    // twice.
    focused_ = false;
    onEndEdit.Raise(text_);
}

void InputField::OnTextInput(const std::string& utf8) {
    if (!focused_) return;
    std::string taken;
    for (char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) continue;
        taken += c;
    }
    if (taken.empty()) return;
    std::string next = text_ + taken;
    CutTo(next, characterLimit);
    // A full field cuts the addition away again, and no change is reported.
    if (next == text_) return;
    text_ = std::move(next);
    Show();
    onValueChanged.Raise(text_);
}

void InputField::OnKeyInput(const KeyEvent& e) {
    if (!focused_ || !e.down) return;
    if (e.key == Key::Backspace && !text_.empty()) {
        // Steps back to the lead byte so that a multi-byte character goes as a whole.
        size_t i = text_.size() - 1;
        while (i > 0 && Continuation(text_[i])) --i;
        text_.resize(i);
        Show();
        onValueChanged.Raise(text_);
    } else if (e.key == Key::Enter) {
        EndEdit();
    }
}

}  // namespace engine
