#pragma once
// The one-instance rule of the feedback library's managers: a missing instance is made from the
// manager's template (its creation step registers it), and a second one removes its own
// component, leaving its object alone. Not marked to survive scene loads.
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"

namespace framework {

template <typename T>
class TemplateSingleton : public engine::Component {
public:
    // The instance; null before anything has made one.
    static T* Instance() { return instance_.Get(); }

    void Awake() override {
        if (T* other = instance_.Get(); other && other != this) {
            scene()->Destroy(this);
            return;
        }
        instance_ = static_cast<T*>(this);
    }
    void OnDestroy() override {
        if (instance_.Get() == this) instance_.Reset();
    }

protected:
    // The instance, made from the template of that name in the current scene when there is none.
    static T* Ensure(const char* templateName) {
        if (T* t = instance_.Get()) return t;
        engine::Scene* scene = engine::Scene::Current();
        if (!scene) return nullptr;
        if (!scene->Instantiate(templateName))
            engine::Log::Error(std::string("Could not find the ") + templateName + " template");
        return instance_.Get();
    }

private:
    static inline engine::Handle<T> instance_;
};

}  // namespace framework
