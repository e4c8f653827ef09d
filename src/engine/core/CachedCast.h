#pragma once
// dynamic_cast with its answer remembered per dynamic type: the answer to "is this object a T,
// and where is its T part" depends only on the object's type and on which base it is seen
// through, so after the first cast of a type it is a short table look-up. The library's cast
// compares type names (strcmp) on every call, which hot lookups of components and effects felt.
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

namespace cast_detail {
struct Answer {
    const std::type_info* type = nullptr;
    std::ptrdiff_t fromTop = 0;  // where the pointer sits in the whole object
    std::ptrdiff_t shift = 0;    // from the pointer to its T part
    bool isA = false;
};
// Answers are kept by type in a table of pairs of slots; a cast site meets a few dozen types at
// most (every kind of UI component goes through the lookups), so a miss is rare after warm-up.
constexpr std::size_t kSlots = 64;
inline std::size_t SlotOf(const std::type_info* type, std::ptrdiff_t fromTop) {
    return ((reinterpret_cast<std::uintptr_t>(type) >> 4) ^ static_cast<std::uintptr_t>(fromTop)) &
           (kSlots - 2);
}
}  // namespace cast_detail

template <typename To, typename From>
To* CachedCast(From* from) {
    if (!from) return nullptr;
    using cast_detail::Answer;
    static thread_local Answer answers[cast_detail::kSlots];
    const std::type_info* type = &typeid(*from);
    const auto* raw = reinterpret_cast<const char*>(from);
    const std::ptrdiff_t fromTop = raw - static_cast<const char*>(dynamic_cast<const void*>(from));
    Answer* pair = answers + cast_detail::SlotOf(type, fromTop);
    for (int i = 0; i < 2; ++i)
        if (pair[i].type == type && pair[i].fromTop == fromTop)
            return pair[i].isA ? reinterpret_cast<To*>(const_cast<char*>(raw) + pair[i].shift) : nullptr;
    To* to = dynamic_cast<To*>(from);
    // The newer answer takes the first slot, the one it displaces the second.
    pair[1] = pair[0];
    Answer& a = pair[0];
    a.type = type;
    a.fromTop = fromTop;
    a.isA = to != nullptr;
    a.shift = to ? reinterpret_cast<const char*>(to) - raw : 0;
    return to;
}

}  // namespace engine
