/*
 * Loads SDL2 with dlopen and fills one table of function pointers shared by the desktop code.
 * LoadSdl must succeed before a function is called through Sdl(), because the pointers start out
 * null.
 */
#include "platform/desktop/SdlLibrary.h"

#include <dlfcn.h>

namespace platform {
namespace {

// The library's soname, as a program linked with -lSDL2 would load it.
constexpr const char* kSdlFile = "libSDL2-2.0.so.0";

SdlLibrary loaded;

}  // namespace

bool SdlLibrary::Load(const char* file, std::string& error) {
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = std::string("cannot load SDL2, which the window needs: ") + (why ? why : file);
        return false;
    }
    const char* missing = nullptr;
// Expanded once per table entry: looks the function up by its own name and keeps the first one not
// found.
#define SPINWARD_SDL_RESOLVE(name)                                 \
    name = reinterpret_cast<decltype(name)>(dlsym(handle, #name)); \
    if (!name && !missing) missing = #name;
    SPINWARD_SDL_FUNCTIONS(SPINWARD_SDL_RESOLVE)
#undef SPINWARD_SDL_RESOLVE
    if (missing) error = std::string(file) + " has no " + missing;
    return !missing;
}

bool LoadSdl(std::string& error) {
    static std::string failure;
    // Runs once; later calls return the same result and the same error text without trying again.
    static const bool ok = loaded.Load(kSdlFile, failure);
    if (!ok) error = failure;
    return ok;
}

const SdlLibrary& Sdl() {
    return loaded;
}

}  // namespace platform
