#pragma once
// What a component is beyond its static type: its dynamic type, and where its Component part sits
// in the whole object. Caches of per-type answers (which lists a component joins, what a widget
// reads) key on it instead of casting each component to every kind: a type met through another
// Component part (multiple inheritance) has another offset and is asked anew.
#include <cstddef>
#include <typeinfo>

#include "engine/scene/Component.h"

namespace engine {

struct DynamicType {
    const std::type_info* type;
    std::ptrdiff_t fromTop;

    static DynamicType Of(const Component* c) {
        const auto* raw = reinterpret_cast<const char*>(c);
        return {&typeid(*c), raw - static_cast<const char*>(dynamic_cast<const void*>(c))};
    }
};

}  // namespace engine
