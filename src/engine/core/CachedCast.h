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
// Few types meet one cast site; past this many the remembered answers are overwritten in turn.
constexpr int kAnswers = 16;
}  // namespace cast_detail

template <typename To, typename From>
To* CachedCast(From* from) {
    if (!from) return nullptr;
    using cast_detail::Answer;
    static thread_local Answer answers[cast_detail::kAnswers];
    static thread_local int next = 0;
    const std::type_info* type = &typeid(*from);
    const auto* raw = reinterpret_cast<const char*>(from);
    const std::ptrdiff_t fromTop = raw - static_cast<const char*>(dynamic_cast<const void*>(from));
    for (const Answer& a : answers)
        if (a.type == type && a.fromTop == fromTop)
            return a.isA ? reinterpret_cast<To*>(const_cast<char*>(raw) + a.shift) : nullptr;
    To* to = dynamic_cast<To*>(from);
    Answer& a = answers[next];
    next = (next + 1) % cast_detail::kAnswers;
    a.type = type;
    a.fromTop = fromTop;
    a.isA = to != nullptr;
    a.shift = to ? reinterpret_cast<const char*>(to) - raw : 0;
    return to;
}

}  // namespace engine
