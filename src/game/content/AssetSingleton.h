#pragma once
// The content catalogues' access to their one loaded asset: T is read from the resource path
// T::kAssetPath (its class name) on first use and Init() runs once; a failed load is retried on
// the next call. Kept minimal so the catalogues move onto the framework's singleton bases as a
// one-line change.
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace game {

template <class T>
class AssetSingleton {
public:
    static T* Instance() {
        if (instance_) return instance_;
        instance_ = engine::Resources::Load<T>(T::kAssetPath);
        if (!instance_) {
            engine::Log::Error(std::string("Could not find singleton asset ") + T::kAssetPath);
            return nullptr;
        }
        instance_->Init();
        return instance_;
    }
    // Forgets the instance so the next access loads again (after the data folder changed).
    static void ResetInstance() { instance_ = nullptr; }

private:
    static inline T* instance_ = nullptr;
};

}  // namespace game
