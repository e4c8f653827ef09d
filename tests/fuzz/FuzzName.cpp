// The name checks on any bytes, as typed or as read from a save.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/meta/NameValidator.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    const bool allowed = game::NameValidator::IsNameAllowed(name);
    const bool wellFormed = game::NameValidator::IsWellFormed(name);
    // An allowed name is one a save may hold.
    if (allowed && !wellFormed) __builtin_trap();
    const std::string normal = game::NameValidator::Normalize(name);
    (void)game::NameValidator::Normalize(normal);
    return 0;
}
