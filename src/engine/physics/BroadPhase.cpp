#include "engine/physics/BroadPhase.h"

#include <algorithm>

namespace engine {

void BroadPhase::Find(const std::vector<Box>& boxes, const LayerCollisionMatrix& matrix,
                      std::vector<Pair>& pairs) {
    pairs.clear();
    // Last step's order is the first guess: most volumes stand still, so the sweep comes out
    // nearly sorted and an insertion sort puts it right at once. A new count starts afresh.
    const bool fresh = order_.size() != boxes.size();
    if (fresh) {
        order_.resize(boxes.size());
        for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    }
    sweep_.clear();
    skipped_.clear();
    for (uint32_t i : order_) {
        const Box& b = boxes[i];
        if (b.layer >= 0 && b.layer < kLayerCount && b.bounds.min.x <= b.bounds.max.x)
            sweep_.push_back({b.bounds.min.x, b.bounds.max.x, i, b.layer});
        else
            skipped_.push_back(i);
    }
    auto before = [](const Swept& l, const Swept& r) {
        if (l.layer != r.layer) return l.layer < r.layer;
        return l.minX < r.minX || (l.minX == r.minX && l.index < r.index);
    };
    if (fresh) {
        std::sort(sweep_.begin(), sweep_.end(), before);
    } else {
        for (size_t s = 1; s < sweep_.size(); ++s) {
            const Swept moving = sweep_[s];
            size_t t = s;
            for (; t > 0 && before(moving, sweep_[t - 1]); --t) sweep_[t] = sweep_[t - 1];
            sweep_[t] = moving;
        }
    }
    order_.clear();
    for (const Swept& s : sweep_) order_.push_back(s.index);
    order_.insert(order_.end(), skipped_.begin(), skipped_.end());
    // The layers present, each with its run of the sweep.
    runs_.clear();
    for (uint32_t s = 0; s < sweep_.size(); ++s) {
        if (runs_.empty() || runs_.back().layer != sweep_[s].layer) runs_.push_back({sweep_[s].layer, s, s});
        runs_.back().end = s + 1;
    }
    for (size_t a = 0; a < runs_.size(); ++a) {
        const LayerMask meets = matrix.Row(runs_[a].layer);
        if (meets.Contains(runs_[a].layer)) Within(runs_[a], boxes, pairs);
        for (size_t b = a + 1; b < runs_.size(); ++b)
            if (meets.Contains(runs_[b].layer)) Between(runs_[a], runs_[b], boxes, pairs);
    }
    std::sort(pairs.begin(), pairs.end());
}

void BroadPhase::Scan(const Swept& s, Range run, uint32_t from, const std::vector<Box>& boxes,
                      std::vector<Pair>& pairs) const {
    for (uint32_t t = from; t < run.end && sweep_[t].minX <= s.maxX; ++t)
        if (boxes[s.index].bounds.Overlaps(boxes[sweep_[t].index].bounds))
            pairs.push_back(std::minmax(s.index, sweep_[t].index));
}

void BroadPhase::Within(Range r, const std::vector<Box>& boxes, std::vector<Pair>& pairs) const {
    for (uint32_t s = r.begin; s < r.end; ++s) Scan(sweep_[s], r, s + 1, boxes, pairs);
}

// Both runs walked together by left edge (ties to the first run): each box is tested against the
// other run's boxes that start at or after it and before it ends, so every pair is met once.
void BroadPhase::Between(Range a, Range b, const std::vector<Box>& boxes, std::vector<Pair>& pairs) const {
    uint32_t i = a.begin, j = b.begin;
    while (i < a.end && j < b.end) {
        if (sweep_[i].minX <= sweep_[j].minX)
            Scan(sweep_[i++], b, j, boxes, pairs);
        else
            Scan(sweep_[j++], a, i, boxes, pairs);
    }
}

}  // namespace engine
