/*
 * Translates layer names to indices and masks, and stores which layers meet as one 32-bit row per
 * layer. Bit b of row a always equals bit a of row b, which lets the broad phase test each pair of
 * layers from one side only.
 */
#include "engine/physics/Layers.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
// The names the game's content refers to; the other layers are unnamed. "KingSight" carries
// the king's sight cone, the only volume that meets the board's cells.
constexpr std::string_view kNames[] = {"Default",       "Player",       "Enemy",    "Grid",
                                       "PlayerTrigger", "EnemyTrigger", "KingSight"};
// A layer's index is its position in the list, so reordering the names would renumber the layers.
constexpr int kNamedCount = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));

bool InRange(int layer) {
    return layer >= 0 && layer < kLayerCount;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (int i = 0; i < kNamedCount; ++i)
        if (kNames[i] == name) return i;
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < kNamedCount ? kNames[layer] : std::string_view();
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // Unknown names are skipped and the rest still count: "Player" and "Grid" are layers 1 and
        // 3, giving mask 2 | 8 = 10.
        if (layer < 0) {
            Log::Warning("Unknown physics layer: " + std::string(name));
            continue;
        }
        mask = mask | FromLayer(layer);
    }
    return mask;
}

LayerCollisionMatrix::LayerCollisionMatrix() {
    SetAll(true);
}

bool LayerCollisionMatrix::Collides(int a, int b) const {
    // False if either layer is out of range: a bad a gives an empty row, a bad b an empty bit.
    return Row(a).Contains(b);
}

LayerMask LayerCollisionMatrix::Row(int layer) const {
    return InRange(layer) ? LayerMask(rows_[layer]) : LayerMask();
}

void LayerCollisionMatrix::SetCollision(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) {
        // Names a if a is out of range, even when b is too.
        Log::Warning("Physics layer out of range: " + std::to_string(InRange(a) ? b : a));
        return;
    }
    if (collide) {
        // Both rows change together to stay symmetric: layers 3 and 6 set bit 6 in row 3 and bit 3
        // in row 6. The unsigned 1u keeps a shift by 31 well defined.
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
}

void LayerCollisionMatrix::SetAll(bool collide) {
    for (std::uint32_t& row : rows_) row = collide ? 0xffffffffu : 0u;
}

}  // namespace engine
