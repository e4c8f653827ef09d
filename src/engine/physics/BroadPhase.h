#pragma once
// The pairs of trigger volumes worth an exact test: boxes that overlap, on layers that meet. Each
// layer is swept along x on its own and only against the layers the matrix lets it meet, so the
// board's cells, which meet nothing but the sight cone, are never weighed against the tiles that
// stand on them (in one sweep of everything nearly every pair shares an x range).
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Layers.h"
#include "engine/physics/Shapes.h"

namespace engine {

class BroadPhase {
public:
    struct Box {
        Aabb bounds;
        int layer = 0;
    };
    using Pair = std::pair<uint32_t, uint32_t>;

    // Every (i, j), i < j, whose layers meet and whose boxes overlap, in ascending order: the
    // order a test of all pairs finds them in. A box on a layer out of range, or without a proper
    // x extent (NaN, inverted), meets nothing. Keeps its working list, so a step allocates nothing
    // once it has grown.
    void Find(const std::vector<Box>& boxes, const LayerCollisionMatrix& matrix, std::vector<Pair>& pairs);

private:
    // A box's x extent, in the order of its layer's sweep.
    struct Swept {
        float minX, maxX;
        uint32_t index;
        int layer;
    };
    // A layer's boxes in the sweep.
    struct Range {
        int layer;
        uint32_t begin, end;
    };

    void Within(Range r, const std::vector<Box>& boxes, std::vector<Pair>& pairs) const;
    void Between(Range a, Range b, const std::vector<Box>& boxes, std::vector<Pair>& pairs) const;
    // Tests the later boxes of the run, from `from`, that start before `s` ends.
    void Scan(const Swept& s, Range run, uint32_t from, const std::vector<Box>& boxes,
              std::vector<Pair>& pairs) const;

    std::vector<Swept> sweep_;               // by layer, then left edge, then index
    std::vector<Range> runs_;                // by layer
    std::vector<uint32_t> order_, skipped_;  // the boxes in the last sweep's order; those it left out
};

}  // namespace engine
