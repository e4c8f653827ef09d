/*
 * Turns names into ids by their position in one shared list, which grows by a name on its first
 * lookup and never shrinks.
 */
#include "engine/render/ShaderProperty.h"

#include <vector>

namespace engine {
namespace {

std::vector<std::string>& Names() {
    // Same order as the Known enum: "_MainTex" sits at index 8, which is kMainTex. A new fixed
    // name needs both lists changed alike.
    static std::vector<std::string> names = {"_Color",       "_FlashAmount", "_Fade",        "_Clip1Weight",
                                             "_Clip2Weight", "_Clip3Weight", "_Clip4Weight", "_Clip5Weight",
                                             "_MainTex",     "_ColorFlash",  "_FlashColor"};
    return names;
}

}  // namespace

int ShaderProperty::PropertyToID(std::string_view name) {
    auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

std::string ShaderProperty::Name(int id) {
    const auto& names = Names();
    return id >= 0 && static_cast<size_t>(id) < names.size() ? names[static_cast<size_t>(id)] : std::string();
}

}  // namespace engine
