#pragma once
#include "framework/singletons/SingletonAsset.h"

namespace framework {

// Base of a settings asset that needs no set-up after loading.
template <typename T>
class GameSettingsBase : public SingletonAsset<T> {
public:
    void Init() override {}
};

}  // namespace framework
