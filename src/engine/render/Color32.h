#pragma once
// A colour in four bytes, as vertices and textures store it.
#include <cmath>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace engine {

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    static uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }
    static Color32 From(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    // Into an RGBA8 pixel's four bytes.
    void Store(uint8_t* p) const { p[0] = r, p[1] = g, p[2] = b, p[3] = a; }
    bool operator==(const Color32&) const = default;
};

}  // namespace engine
