#pragma once
// A service component made from its template when nobody placed one: T::Instance() returns the
// active one in the scene, or a copy of the template "Singletons/<class name>". Init() runs each
// time the accessor resolves the instance (not for one that registered itself before anyone
// asked). The instance is marked to survive scene loads by the default creation step; a class
// that replaces Awake decides that itself.
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "framework/singletons/SingletonSupport.h"

namespace framework {

template <typename T>
class SingletonLoad : public SceneSingleton<T, engine::Component, true> {
    using Base = SceneSingleton<T, engine::Component, true>;

public:
    using Base::classnameWithoutNamespace;
    using Base::Verbose;

    static T* Instance() {
        engine::Scene* scene = Base::SceneToSearch();
        if (!scene) return Base::instance.Get();
        T* taken = singleton_detail::TakeFirst(scene->FindComponents<T>(false), classnameWithoutNamespace());
        if (!taken) taken = LoadFromTemplate(*scene);
        if (!taken) return nullptr;
        Base::instance = taken;
        taken->Init();
        return taken;
    }

    virtual void Init() = 0;

private:
    static T* LoadFromTemplate(engine::Scene& scene) {
        const std::string path =
            singleton_detail::Join(SingletonText::kPrefabFolder, classnameWithoutNamespace());
        if (Verbose()) engine::Log::Info(singleton_detail::Join(SingletonText::kLoadPrefab, path));
        T* taken = nullptr;
        if (engine::Node* copy = scene.Instantiate(path)) {
            taken = copy->GetComponent<T>();
            // A template without T is no template of this service: nothing of it stays.
            if (taken)
                copy->SetName(classnameWithoutNamespace());
            else
                scene.DestroyNow(copy);
        }
        if (!taken) engine::Log::Error(singleton_detail::Join(SingletonText::kNoPrefab, path));
        return taken;
    }
};

}  // namespace framework
