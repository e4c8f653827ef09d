#pragma once
// Base of every data asset loaded by engine::Resources. An asset's identity is its name, taken
// from its file name (without folder and extension) when it is loaded.
#include <string>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;

    std::string name;
};

}  // namespace engine
