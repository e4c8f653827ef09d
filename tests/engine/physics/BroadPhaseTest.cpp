#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "engine/physics/BroadPhase.h"

using namespace engine;

namespace {
using Pairs = std::vector<BroadPhase::Pair>;

// What the physics step asked of its candidates before the per-layer sweeps: every pair in index
// order whose layers meet, with proper x extents, whose boxes overlap.
Pairs AllPairs(const std::vector<BroadPhase::Box>& boxes, const LayerCollisionMatrix& matrix) {
    auto usable = [](const BroadPhase::Box& b) {
        return b.layer >= 0 && b.layer < kLayerCount && b.bounds.min.x <= b.bounds.max.x;
    };
    Pairs pairs;
    for (uint32_t i = 0; i < boxes.size(); ++i)
        for (uint32_t j = i + 1; j < boxes.size(); ++j)
            if (usable(boxes[i]) && usable(boxes[j]) && matrix.Collides(boxes[i].layer, boxes[j].layer) &&
                boxes[i].bounds.Overlaps(boxes[j].bounds))
                pairs.emplace_back(i, j);
    return pairs;
}

// Coordinates on a coarse grid, so that equal left edges and touching faces are common; now and
// then a NaN or an inverted extent, and layers a little beyond the valid range.
struct Layout {
    std::mt19937 rng;
    explicit Layout(uint32_t seed) : rng(seed) {}

    int Pick(int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); }
    float Coordinate() { return static_cast<float>(Pick(41) - 20) * 0.5f; }

    BroadPhase::Box NextBox(int layers) {
        BroadPhase::Box b;
        Vec3 lo{Coordinate(), Coordinate() * 0.1f, Coordinate()};
        Vec3 size{static_cast<float>(Pick(12)), static_cast<float>(Pick(3)), static_cast<float>(Pick(12))};
        b.bounds = {lo, lo + size};
        const int odd = Pick(40);
        if (odd == 0) b.bounds.min.x = std::numeric_limits<float>::quiet_NaN();
        if (odd == 1) b.bounds.max.z = std::numeric_limits<float>::quiet_NaN();
        if (odd == 2) std::swap(b.bounds.min.x, b.bounds.max.x);
        b.layer = Pick(40) == 0 ? (Pick(2) ? -1 : kLayerCount) : Pick(layers);
        return b;
    }
    LayerCollisionMatrix Matrix(int layers) {
        LayerCollisionMatrix m;
        for (int a = 0; a < layers; ++a)
            for (int b = a; b < layers; ++b) m.SetCollision(a, b, Pick(2) == 0);
        return m;
    }
};
}  // namespace

// The board's case too: cells on one layer meeting only the cone's, tiles on layers that all meet.
TEST(BroadPhaseTest, GivesThePairsOfTheAllPairsTestInTheirOrder) {
    BroadPhase broad;  // one for all, so that what a layout leaves behind meets the next
    Pairs pairs;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        Layout layout(seed);
        const int layers = 1 + layout.Pick(6);
        LayerCollisionMatrix matrix = layout.Matrix(layers);
        if (seed % 3 == 0) {
            matrix.SetAll(true);
            for (int l = 0; l < kLayerCount; ++l) {
                matrix.SetCollision(0, l, l == 1);
                matrix.SetCollision(1, l, l == 0);
            }
        }
        std::vector<BroadPhase::Box> boxes;
        const int count = layout.Pick(seed % 10 == 0 ? 200 : 40);
        for (int i = 0; i < count; ++i) boxes.push_back(layout.NextBox(layers));

        broad.Find(boxes, matrix, pairs);
        EXPECT_EQ(pairs, AllPairs(boxes, matrix)) << "seed " << seed;

        // The next step starts from this one's order: the same boxes, some moved or swapped.
        for (BroadPhase::Box& b : boxes)
            if (layout.Pick(3) == 0) b = layout.NextBox(layers);
        broad.Find(boxes, matrix, pairs);
        EXPECT_EQ(pairs, AllPairs(boxes, matrix)) << "seed " << seed << ", moved";
    }
}
