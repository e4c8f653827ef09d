#pragma once
// An image that shows a sprite chosen from the player's data, set again whenever that data
// changes. A subclass picks the sprite and subscribes OnDataChanged to its data's change event.
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

namespace framework {

template <typename T>
class ImageDataDisplayerBase : public engine::Component {
public:
    T data{};

    // The image on the same node, looked up on first use.
    engine::Image* image() {
        if (!_image) _image = node()->template GetComponent<engine::Image>();
        return _image.Get();
    }

    virtual void SubscribeOnChangedEvent() = 0;
    virtual void UnsubscribeOnChangedEvent() = 0;
    void OnEnable() override {
        SubscribeOnChangedEvent();
        OnDataChanged();
    }
    void OnDisable() override { UnsubscribeOnChangedEvent(); }
    virtual void OnDataChanged() {
        if (engine::Image* i = image()) i->sprite = GetSprite();
        SetupImageSettings();
    }
    virtual engine::Sprite GetSprite() = 0;
    virtual void SetupImageSettings() = 0;

private:
    engine::Handle<engine::Image> _image;
};

}  // namespace framework
