#pragma once
// A data asset that is the one instance of its class: T::Instance() loads the asset at the
// resource path equal to the class name without namespace ("GameSettings") on first use and calls
// Init() once per load. Assets are never unloaded, so the instance stays for the whole run.
//
//   class GameSettings : public framework::SingletonAsset<GameSettings> {
//   public:
//       float gameSpeed = 1;
//       void Read(engine::AssetReader& r) { r.Optional("gameSpeed", gameSpeed); }
//       void Init() override {}
//   };
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/resources/Asset.h"
#include "engine/resources/AssetReader.h"
#include "engine/resources/Resources.h"
#include "framework/singletons/SingletonSupport.h"

namespace framework {

template <typename T>
class SingletonAsset : public engine::Asset {
public:
    static T* Instance() {
        if (instance) return instance;
        const std::string name = classnameWithoutNamespace();
        if (Verbose()) engine::Log::Info(singleton_detail::Join(SingletonText::kLoadAsset, name));
        instance = engine::Resources::Load<T>(name);
        if (!instance) {
            engine::Log::Error(singleton_detail::Join(SingletonText::kNoAsset, name));
            return nullptr;
        }
        instance->Init();
        return instance;
    }
    static bool Verbose() { return engine::Log::Verbose(); }
    static std::string classnameWithoutNamespace() { return SingletonNames<T>::ClassnameWithoutNamespace(); }

    virtual void Init() = 0;
    // An asset without fields of its own reads nothing; classes with fields declare their own Read.
    void Read(engine::AssetReader&) {}

protected:
    // Owned by Resources, which keeps every loaded asset until the process ends.
    static inline T* instance = nullptr;
};

// A singleton asset whose computed content is re-derived from its configured content.
template <typename T>
class SingletonAssetCustom : public SingletonAsset<T> {
public:
    virtual void OnValueChanged() = 0;
};

}  // namespace framework
