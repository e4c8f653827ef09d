/*
 * Defines the GL function pointers and fills them through the caller's lookup; each stays null
 * until LoadGlFunctions runs.
 */
#include "platform/desktop/GlFunctions.h"

namespace platform {

#define SPINWARD_GL_DEFINE(type, name) type name = nullptr;
SPINWARD_GL_FUNCTIONS(SPINWARD_GL_DEFINE)
#undef SPINWARD_GL_DEFINE

bool LoadGlFunctions(void* (*lookup)(const char*), std::string& error) {
    // Holds the first name not found; the remaining lookups still run.
    const char* missing = nullptr;
#define SPINWARD_GL_RESOLVE(type, name)           \
    name = reinterpret_cast<type>(lookup(#name)); \
    if (!name && !missing) missing = #name;
    SPINWARD_GL_FUNCTIONS(SPINWARD_GL_RESOLVE)
#undef SPINWARD_GL_RESOLVE
    if (missing) error = std::string("the GL driver has no ") + missing;
    return !missing;
}

}  // namespace platform
