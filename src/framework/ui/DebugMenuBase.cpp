/*
 * Builds a column of button and input rows and turns typed text into numbers for the game. Awake
 * makes the toggle button, then the subclass's rows, then applies the expanded state. Each row's
 * node goes into elements, whose size gives the next row its index and which the toggle walks to
 * show or hide rows. A number row parses a finished edit, hands a good value to the game, then
 * rewrites its field from the getter.
 */
#include "framework/ui/DebugMenuBase.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

namespace framework {
namespace {

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    // Blank text has no first character to start from, and substr would throw on npos. Otherwise
    // both ends are kept: "  42 " gives a = 2, b = 3 and a length of 2.
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

std::string FloatText(float v) {
    char buf[32];
    // Seven significant digits hide the noise of a float's binary form: 0.1f prints as 0.1, where
    // nine digits would give 0.100000001.
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}

}  // namespace

bool ParseDebugInt(const std::string& text, int& out) {
    std::string t = Trim(text);
    // from_chars takes a minus sign but no plus, so one plus is removed first: "+5" gives 5, while
    // "++5" fails.
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    if (t.empty()) return false;
    int v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be used: "12a" stops at the letter and fails, as does a number outside
    // int. On failure out keeps its old value.
    if (ec != std::errc() || p != t.data() + t.size()) return false;
    out = v;
    return true;
}

bool ParseDebugFloat(const std::string& text, float& out) {
    const std::string t = Trim(text);
    if (t.empty()) return false;
    char* end = nullptr;
    // strtof reports a range error through errno but does not reset it on success, so an old
    // ERANGE would reject a good number.
    errno = 0;
    const float v = std::strtof(t.c_str(), &end);
    // strtof also accepts "inf" and "nan"; isfinite keeps them from reaching the game.
    if (end != t.c_str() + t.size() || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

void DebugButton::Setup(const std::string& titleText, std::function<void()> onClick) {
    if (title) title->text = titleText;
    if (!button) return;
    button->onClick.Clear();
    if (onClick) button->onClick.Add(std::move(onClick));
}

std::string DebugButton::Title() const {
    return title ? title->text : std::string();
}

void DebugInput::Setup(const std::string& title, const std::string& value,
                       std::function<void(const std::string&)> onChanged,
                       std::function<std::string()> currentValue) {
    if (titleText) titleText->text = title;
    getValue = std::move(currentValue);
    if (!inputField) return;
    inputField->SetText(value);
    inputField->onEndEdit.Clear();
    if (onChanged) inputField->onEndEdit.Add(std::move(onChanged));
}

void DebugInput::OnValueChanged(const std::string& str) {
    if (inputField) inputField->SetText(str);
}

void DebugInput::OnEnable() {
    // getValue is still empty if the row is enabled before Setup, and calling an empty
    // std::function throws.
    if (refreshOnEnable && getValue) OnValueChanged(getValue());
}

void DebugMenuBase::Awake() {
    canvasGroup = node()->GetComponent<engine::CanvasGroup>();
    // The list's size is the next row's index, so it must be empty here for the toggle button to
    // get 0.
    elements.clear();
    if (debugButtonTemplate)
        debugButton = CreateButton("Toggle debug menu", [this] { ClickedToggleActive(); });
    CreateAllInputs();
    // The toggle flips this to true, so the menu starts expanded and every row is set to match.
    isActive = false;
    ClickedToggleActive();
}

void DebugMenuBase::ClickedToggleActive() {
    isActive = !isActive;
    for (const auto& e : elements) {
        engine::Node* n = e.Get();
        // The toggle button stays active, or a collapsed menu could not be expanded again.
        if (!n || (debugButton && n == debugButton->node())) continue;
        n->SetActive(isActive);
    }
    // Only a hidden menu that is collapsed becomes transparent; the other three combinations give
    // 1.
    if (canvasGroup) canvasGroup->alpha = isHidden && !isActive ? 0.0f : 1.0f;
}

DebugButton* DebugMenuBase::CreateButton(const std::string& title, std::function<void()> onClick) {
    if (!debugButtonTemplate) return nullptr;
    DebugButton* b = debugButtonTemplate(node(), static_cast<int>(elements.size()));
    if (!b) return nullptr;
    b->Setup(title, std::move(onClick));
    // Added only once the row exists, so a factory that returns null uses up no index.
    elements.push_back(b->node());
    return b;
}

DebugInput* DebugMenuBase::MakeInputRow() {
    if (!debugInputTemplate) return nullptr;
    DebugInput* row = debugInputTemplate(node(), static_cast<int>(elements.size()));
    if (row) elements.push_back(row->node());
    return row;
}

DebugInput* DebugMenuBase::CreateInput(const std::string& title,
                                       std::function<void(const std::string&)> onChanged,
                                       std::function<std::string()> getValue) {
    DebugInput* row = MakeInputRow();
    if (!row) return nullptr;
    // Read in its own statement because getValue is moved into Setup below, and arguments have no
    // fixed order of evaluation.
    const std::string value = getValue ? getValue() : std::string();
    row->Setup(title, value, std::move(onChanged), std::move(getValue));
    return row;
}

// A number row: entries that parse are passed on, and the field then shows what the game holds.
template <typename N>
DebugInput* DebugMenuBase::CreateNumberInput(const std::string& title, std::function<void(N)> onChanged,
                                             std::function<N()> getValue,
                                             bool (*parse)(const std::string&, N&), std::string (*text)(N)) {
    DebugInput* row = MakeInputRow();
    if (!row) return nullptr;
    auto current = [getValue, text] { return getValue ? text(getValue()) : std::string(); };
    // The listener holds a handle because onChanged runs game code that may destroy this row.
    engine::Handle<DebugInput> self(row);
    row->Setup(
        title, current(),
        [self, onChanged, current, parse](const std::string& entry) {
            N v{};
            if (parse(entry, v) && onChanged) onChanged(v);
            // Runs for good and bad entries alike. If the game limits a value to 10, typing 50
            // passes 50 on and the field then shows 10; typing "abc" passes nothing and also shows
            // 10.
            if (self) self->OnValueChanged(current());
        },
        current);
    return row;
}

DebugInput* DebugMenuBase::CreateInput(const std::string& title, std::function<void(float)> onChanged,
                                       std::function<float()> getValue) {
    return CreateNumberInput<float>(title, std::move(onChanged), std::move(getValue), ParseDebugFloat,
                                    FloatText);
}

DebugInput* DebugMenuBase::CreateInput(const std::string& title, std::function<void(int)> onChanged,
                                       std::function<int()> getValue) {
    DebugInput* row = CreateNumberInput<int>(title, std::move(onChanged), std::move(getValue), ParseDebugInt,
                                             [](int v) { return std::to_string(v); });
    // Int rows read the game's value again whenever they are enabled; float rows keep their text
    // until the next edit.
    if (row) row->refreshOnEnable = true;
    return row;
}

}  // namespace framework
