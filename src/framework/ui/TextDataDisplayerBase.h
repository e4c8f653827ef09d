#pragma once
// A label that shows values of the player's data and refreshes itself when that data changes.
// `formattingText` is a composite format ("{0}/{1}"; "{{" and "}}" are literal braces) whose
// placeholder i takes GetValue(values[i]). A subclass names its keys, turns a key into text and
// subscribes DataChanged to its data's change event:
//
//   class CoinsText : public framework::TextDataDisplayerBase<Values> {
//       std::string GetValue(Values v) override { ... }
//       void SubscribeOnChangeEvent() override { sub_ = OnValueChanged.Add([this] { DataChanged(); }); }
//       void UnsubscribeOnChangeEvent() override { OnValueChanged.Remove(sub_); }
//       ...
//   };
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"

namespace framework {

// `format` with {i} replaced by args[i]; nothing when a placeholder is malformed or names an
// argument beyond the list.
std::optional<std::string> CompositeFormat(std::string_view format, const std::vector<std::string>& args);

template <typename T>
class TextDataDisplayerBase : public engine::Component {
public:
    bool updateOnPlayerDataChanges = true;
    std::vector<T> values;
    std::string formattingText;
    std::string localizerId;

    // The label on the same node, looked up on first use.
    engine::Label* textComponent() {
        if (!_textComponent) _textComponent = node()->template GetComponent<engine::Label>();
        return _textComponent.Get();
    }

    void SetText(const std::string& text) {
        if (engine::Label* label = textComponent()) label->text = text;
    }

    void DataChanged() {
        if (!updateOnPlayerDataChanges) return;
        if (!localizerId.empty()) formattingText = GetLocalizerText(localizerId);
        if (formattingText.empty()) {
            SetText(values.empty() ? std::string() : GetValue(values.front()));
            return;
        }
        if (values.empty()) {
            SetText(formattingText);
            return;
        }
        std::vector<std::string> texts;
        texts.reserve(values.size());
        for (const T& v : values) texts.push_back(GetValue(v));
        if (std::optional<std::string> text = CompositeFormat(formattingText, texts))
            SetText(*text);
        else
            engine::Log::Error("Format text does not match its values: " + formattingText);
    }

    void DataChangedForce() {
        const bool was = updateOnPlayerDataChanges;
        updateOnPlayerDataChanges = true;
        DataChanged();
        updateOnPlayerDataChanges = was;
    }

    void OnEnable() override {
        // Without keys the label keeps its authored text for good.
        if (values.empty()) updateOnPlayerDataChanges = false;
        SubscribeOnChangeEvent();
        DataChanged();
    }
    void OnDisable() override { UnsubscribeOnChangeEvent(); }

    virtual std::string GetValue(T value) = 0;
    virtual void SubscribeOnChangeEvent() = 0;
    virtual void UnsubscribeOnChangeEvent() = 0;
    virtual std::vector<std::string> GetTextIds() = 0;
    virtual std::string GetLocalizerText(const std::string& textId) = 0;
    bool IsPrefab() const { return false; }

private:
    engine::Handle<engine::Label> _textComponent;
};

}  // namespace framework
