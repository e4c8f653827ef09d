#pragma once
// Runs a hook over an effect list: tiles and kings hold lists of plain effect objects, and each
// hook is a small interface that only some effects offer. Every owner runs its hooks through here,
// so that "every effect offering the hook, in list order" means the same everywhere.
#include <cstddef>
#include <memory>

#include "engine/core/CachedCast.h"

namespace game::effect {

namespace helper_detail {

template <typename U>
U* Raw(const std::unique_ptr<U>& p) {
    return p.get();
}
template <typename U>
U* Raw(const std::shared_ptr<U>& p) {
    return p.get();
}
template <typename U>
U* Raw(U* p) {
    return p;
}

}  // namespace helper_detail

class EffectHelper {
public:
    // Calls action(T&) for each effect of the list that is a T, in list order. The list is walked
    // by index, so an action that adds effects neither invalidates the walk nor sees them twice.
    template <typename T, typename List, typename Action>
    static void Run(const List& effects, Action&& action) {
        const size_t count = effects.size();
        for (size_t i = 0; i < count && i < effects.size(); ++i)
            if (auto* hook = engine::CachedCast<T>(helper_detail::Raw(effects[i]))) action(*hook);
    }

    // Calls action(T&, n) once with the first effect that is a T and the number n of such effects;
    // not at all when there is none.
    template <typename T, typename List, typename Action>
    static void RunFirst(const List& effects, Action&& action) {
        T* first = nullptr;
        int n = 0;
        for (const auto& e : effects) {
            if (auto* hook = engine::CachedCast<T>(helper_detail::Raw(e))) {
                if (!first) first = hook;
                ++n;
            }
        }
        if (first) action(*first, n);
    }
};

}  // namespace game::effect
