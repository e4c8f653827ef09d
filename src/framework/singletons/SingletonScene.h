#pragma once
// A service component placed in the scene by its authors and never created: T::Instance() finds
// it, active or not, and makes sure its creation step has run. It lives and dies with its node;
// after that the next call searches again.
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "framework/singletons/CustomBehaviour.h"
#include "framework/singletons/SingletonSupport.h"

namespace framework {

template <typename T>
class SingletonScene : public SceneSingleton<T, CustomBehaviour, false> {
    using Base = SceneSingleton<T, CustomBehaviour, false>;

public:
    using Base::Verbose;

    static T* Instance() {
        engine::Scene* scene = Base::SceneToSearch();
        if (!scene) return Base::instance.Get();
        const std::string typeName = SingletonNames<T>::FullTypeName();
        const auto found = scene->FindComponents<T>(true);
        if (found.size() == 1 && Verbose())
            engine::Log::Info(
                singleton_detail::Join(SingletonText::kFound, typeName, SingletonText::kFoundSuffix));
        T* taken = singleton_detail::TakeFirst(found, typeName);
        if (!taken) {
            engine::Log::Error(singleton_detail::Join(SingletonText::kNoSceneSingleton, typeName));
            return nullptr;
        }
        Base::instance = taken;
        // Initialises a component that sits on an inactive node or has not been created yet.
        if (engine::Node* node = taken->node()) node->SendMessage("Awake");
        return Base::instance.Get();
    }
};

}  // namespace framework
