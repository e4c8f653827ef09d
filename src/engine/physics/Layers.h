#pragma once
// Physics layers: every node sits on one of 32 layers; a few carry the game's names. Masks select
// layers for ray casts, and the collision matrix says which layer pairs meet in triggers.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

constexpr int kLayerCount = 32;

struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : value(bits) {}

    // Index of a named layer, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Name of a layer, or an empty text for an unnamed or out-of-range index.
    static std::string_view LayerToName(int layer);
    // Mask of the named layers; an unknown name logs a warning and adds nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static constexpr LayerMask FromLayer(int layer) {
        return layer >= 0 && layer < kLayerCount ? LayerMask(1u << layer) : LayerMask();
    }
    static constexpr LayerMask Everything() { return LayerMask(0xffffffffu); }

    constexpr bool Contains(int layer) const { return (FromLayer(layer).value & value) != 0; }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
    constexpr bool operator==(const LayerMask&) const = default;
};

// Which layer pairs meet. Symmetric; every pair collides until told otherwise.
class LayerCollisionMatrix {
public:
    LayerCollisionMatrix();

    bool Collides(int a, int b) const;
    // The layers that meet this one; none for a layer out of range.
    LayerMask Row(int layer) const;
    // Out-of-range layers log a warning and change nothing.
    void SetCollision(int a, int b, bool collide);
    void SetAll(bool collide);

private:
    std::uint32_t rows_[kLayerCount];
};

}  // namespace engine
