#include "engine/render/ImageFile.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

#ifdef SPINWARD_ZLIB
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/render/ParallelDeflate.h"

namespace {

// zlib's deflate instead of stb's own, which is several times slower at the same level, in
// pieces on the machine's cores. stb frees the result with free().
unsigned char* Deflate(const unsigned char* data, int length, int* outLength, int level) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    const std::vector<unsigned char> z =
        engine::ParallelDeflate(data, static_cast<size_t>(length), level, std::clamp(cores, 1, 8));
    auto* out = z.empty() ? nullptr : static_cast<unsigned char*>(std::malloc(z.size()));
    if (!out) return nullptr;
    std::memcpy(out, z.data(), z.size());
    *outLength = static_cast<int>(z.size());
    return out;
}

}  // namespace

#define STBIW_ZLIB_COMPRESS Deflate
#endif

#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

bool WritePng(const Texture& image, const std::string& path) {
    const int w = image.Width(), h = image.Height();
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<unsigned char> flipped(image.Pixels().size());
    for (int y = 0; y < h; ++y)
        std::copy_n(
            image.Pixels().begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(h - 1 - y) * row), row,
            flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
    // The fastest deflate level and one row filter: the same pixels, a somewhat larger file, written
    // in a fraction of the time (a screenshot's start-up is measured up to its file).
    stbi_write_png_compression_level = 1;
    stbi_write_force_png_filter = 1;
    if (!stbi_write_png(path.c_str(), w, h, 4, flipped.data(), static_cast<int>(row))) {
        Log::Error("Could not write the image " + path);
        return false;
    }
    return true;
}

}  // namespace engine
