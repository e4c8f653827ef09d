#pragma once
#include "engine/resources/Asset.h"

namespace framework {

// A data asset with a hook that re-derives its computed content from its configured content.
class CustomDataAsset : public engine::Asset {
public:
    virtual void OnValueChanged() = 0;
};

}  // namespace framework
