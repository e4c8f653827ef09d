// The window's libraries (SDL2 with its video and audio back ends, GL) are loaded only by the
// commands that open a window, so the sim and the other headless commands do not carry them.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "platform/desktop/SdlLibrary.h"

namespace {

// What the dynamic loader maps when the game binary starts, before any code of the game runs.
std::string LibrariesMappedAtStart() {
    FILE* pipe = popen("LD_TRACE_LOADED_OBJECTS=1 " SPINWARD_BINARY, "r");
    if (!pipe) return {};
    std::string out;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) out += buf.data();
    pclose(pipe);
    return out;
}

TEST(WindowLibraries, AreNotMappedWhenTheBinaryStarts) {
    const std::string mapped = LibrariesMappedAtStart();
    ASSERT_NE(mapped.find("libc.so"), std::string::npos) << mapped;
    for (const char* lib : {"libSDL2", "libGLESv2", "libGLdispatch", "libEGL", "libX11", "libwayland",
                            "libpulse", "libasound", "libdbus"})
        EXPECT_EQ(mapped.find(lib), std::string::npos) << lib << " in\n" << mapped;
}

TEST(WindowLibraries, AMissingLibraryOrFunctionIsNamed) {
    struct Case {
        const char* file;
        const char* message;
    };
    for (const Case& c : {Case{"libspinward-none.so.0",
                               "cannot load SDL2, which the window needs: "
                               "libspinward-none.so.0"},
                          Case{"libc.so.6", "libc.so.6 has no SDL_GetError"}}) {
        platform::SdlLibrary sdl;
        std::string error;
        EXPECT_FALSE(sdl.Load(c.file, error)) << c.file;
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

}  // namespace
