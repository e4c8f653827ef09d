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
class SingletonCreate : public engine::Component {
public:
    static constexpr std::string_view errorMessage = SingletonText::kMoreThanOne;

    static T* Instance() {
        if (T* present = instance.Get()) return present;
        engine::Scene* scene = engine::Scene::Current();
        if (!scene) return nullptr;
        T* taken =
            singleton_detail::TakeFirst(scene->FindComponents<T>(false), SingletonNames<T>::FullTypeName());
        if (!taken) {
            if (Verbose())
                engine::Log::Info(
                    singleton_detail::Join(SingletonText::kCreate, classnameWithoutNamespace()));
            engine::Node* node = scene->CreateNode(classnameWithoutNamespace());
            taken = node->AddComponent<T>();
        }
        instance = taken;
        return taken;
    }
    static bool Verbose() { return engine::Log::Verbose(); }
    static std::string classnameWithoutNamespace() { return SingletonNames<T>::ClassnameWithoutNamespace(); }

    void Awake() override { singleton_detail::Register(instance, static_cast<T*>(this), true); }

protected:
    static inline engine::Handle<T> instance;
};

}  // namespace framework
