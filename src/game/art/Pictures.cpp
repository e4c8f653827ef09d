#include "game/art/Pictures.h"

#include <map>

namespace game::art {
namespace {

std::map<std::string, engine::Sprite, std::less<>>& Made() {
    static std::map<std::string, engine::Sprite, std::less<>> made;
    return made;
}

}  // namespace

engine::Sprite Pictures::Find(std::string_view name) {
    const auto it = Made().find(name);
    return it == Made().end() ? engine::Sprite{} : it->second;
}

void Pictures::Set(const std::string& name, engine::Sprite sprite) {
    Made()[name] = std::move(sprite);
}

int Pictures::Count() {
    return static_cast<int>(Made().size());
}

void Pictures::Clear() {
    Made().clear();
}

}  // namespace game::art
