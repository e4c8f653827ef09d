/*
 * Keeps one process-wide cache from name to sprite, filled on a miss by a replaceable maker and
 * reached through static calls alone.
 */
#include "game/art/Pictures.h"

#include <map>
#include <utility>

namespace game::art {
namespace {

struct Store {
    // Names asked for, with what was made (an invalid sprite: nothing could be).
    std::map<std::string, engine::Sprite, std::less<>> made;
    Pictures::Maker maker;
};

Store& TheStore() {
    static Store store;
    return store;
}

}  // namespace

engine::Sprite Pictures::Find(std::string_view name) {
    Store& s = TheStore();
    if (const auto it = s.made.find(name); it != s.made.end()) return it->second;
    if (!s.maker || name.empty()) return {};
    engine::Sprite sprite = s.maker(name);
    // A failed make is stored too, so a name without a recipe reaches the maker once. A lookup
    // before a maker is set stores nothing and can succeed later.
    s.made.emplace(std::string(name), sprite);
    return sprite;
}

void Pictures::Set(const std::string& name, engine::Sprite sprite) {
    TheStore().made[name] = std::move(sprite);
}

void Pictures::SetMaker(Maker maker) {
    TheStore().maker = std::move(maker);
}

int Pictures::Count() {
    int n = 0;
    for (const auto& [name, sprite] : TheStore().made) n += sprite.Valid() ? 1 : 0;
    return n;
}

void Pictures::Clear() {
    TheStore() = Store{};
}

}  // namespace game::art
