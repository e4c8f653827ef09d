#pragma once
// A service component that is made on the spot when nobody placed one: T::Instance() returns the
// active one in the scene, or a new node named after the class carrying a fresh T. The instance
// is marked to survive scene loads.
//
//   class CardManager : public framework::SingletonCreate<CardManager> { ... };
//
// Overrides of the creation step (Awake) call SingletonCreate<T>::Awake() first.
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "framework/singletons/SingletonSupport.h"

namespace framework {

template <typename T>
class SingletonCreate : public SceneSingleton<T, engine::Component, true> {
    using Base = SceneSingleton<T, engine::Component, true>;

public:
    using Base::classnameWithoutNamespace;
    using Base::Verbose;

    static T* Instance() {
        engine::Scene* scene = Base::SceneToSearch();
        if (!scene) return Base::instance.Get();
        T* taken =
            singleton_detail::TakeFirst(scene->FindComponents<T>(false), SingletonNames<T>::FullTypeName());
        if (!taken) {
            if (Verbose())
                engine::Log::Info(
                    singleton_detail::Join(SingletonText::kCreate, classnameWithoutNamespace()));
            engine::Node* node = scene->CreateNode(classnameWithoutNamespace());
            taken = node->AddComponent<T>();
        }
        Base::instance = taken;
        return taken;
    }
};

}  // namespace framework
