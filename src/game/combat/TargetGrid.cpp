#include "game/combat/TargetGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Node.h"
#include "game/combat/ITargetable.h"

namespace game {

namespace {

// Below this many entries a walk of the list is as quick as the grid.
constexpr size_t kMinEntries = 48;
constexpr int kMaxCellsPerSide = 128;
// Cell assignment and squared distances round; the bounds give this much room.
constexpr float kSlack = 1e-3f;
constexpr float kRelativeSlack = 1e-5f;

}  // namespace

bool TargetGrid::Sync(const TargetableList& list, uint64_t version) {
    if (&list != list_ || version != version_ || list.data() != listData_ || list.size() != listSize_) {
        Rebuild(list);
        version_ = version;
    }
    if (!usable_) return false;
    for (size_t i = 0; i < staleEntries_.size(); ++i) Refresh(staleEntries_[i]);
    staleEntries_.clear();
    return true;
}

void TargetGrid::Reset() {
    Unwatch();
    entries_.clear();
    kings_.clear();
    staleEntries_.clear();
    list_ = nullptr;
    listData_ = nullptr;
    listSize_ = 0;
    usable_ = false;
}

void TargetGrid::Unwatch() {
    // Only nodes of live targets are still there to be told.
    for (const Entry& e : entries_)
        if (e.node && e.ref && e.node->Watcher() == this) e.node->SetWatcher(nullptr, 0);
}

void TargetGrid::Rebuild(const TargetableList& list) {
    Reset();
    list_ = &list;
    listData_ = list.data();
    listSize_ = list.size();
    entries_.resize(list.size());
    // Every entry goes stale or in range at most once a query.
    staleEntries_.reserve(list.size());
    found_.reserve(list.size());
    float minX = std::numeric_limits<float>::max(), minZ = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxZ = maxX;
    // A node watched already (listed twice, or in the other list too) leaves the list to the walk.
    bool clash = false;
    size_t placed = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        Entry& e = entries_[i];
        e = Entry{};
        e.ref = list[i];
        ITargetable* t = e.ref.Get();
        e.node = t ? t->transform() : nullptr;
        if (!e.node) continue;
        if (e.node->Watcher()) clash = true;
        e.position = e.node->Position();
        if (t->IsKing()) {
            kings_.push_back(static_cast<uint32_t>(i));
            continue;
        }
        if (!std::isfinite(e.position.x) || !std::isfinite(e.position.z)) clash = true;
        minX = std::min(minX, e.position.x);
        maxX = std::max(maxX, e.position.x);
        minZ = std::min(minZ, e.position.z);
        maxZ = std::max(maxZ, e.position.z);
        ++placed;
    }
    if (clash || placed < kMinEntries) return;
    for (size_t i = 0; i < entries_.size(); ++i) {
        engine::Node* node = entries_[i].node;
        if (!node) continue;
        if (node->Watcher()) {
            Unwatch();
            return;
        }
        node->SetWatcher(this, static_cast<uint32_t>(i));
    }
    usable_ = true;
    // About two targets a cell over the ground they cover now; moves later only cost a longer look.
    const float spanX = std::max(maxX - minX, 1.0f), spanZ = std::max(maxZ - minZ, 1.0f);
    cellSize_ = std::max(std::sqrt(spanX * spanZ * 2.0f / static_cast<float>(placed)), 0.25f);
    cellSize_ = std::max({cellSize_, spanX / kMaxCellsPerSide, spanZ / kMaxCellsPerSide});
    inverseCell_ = 1.0f / cellSize_;
    originX_ = minX;
    originZ_ = minZ;
    width_ = std::clamp(static_cast<int>(spanX * inverseCell_) + 1, 1, kMaxCellsPerSide);
    depth_ = std::clamp(static_cast<int>(spanZ * inverseCell_) + 1, 1, kMaxCellsPerSide);
    // Made once for the largest grid, so a grid of another shape allocates nothing.
    cellFirst_.resize(static_cast<size_t>(kMaxCellsPerSide) * kMaxCellsPerSide);
    std::fill_n(cellFirst_.begin(), static_cast<size_t>(width_) * static_cast<size_t>(depth_), kNone);
    size_t k = 0;
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        if (k < kings_.size() && kings_[k] == i) {
            ++k;
            continue;
        }
        if (entries_[i].node) Place(i);
    }
}

void TargetGrid::OnWorldStale(engine::Node& node, uint32_t tag) {
    if (tag >= entries_.size() || entries_[tag].node != &node) return;
    Entry& e = entries_[tag];
    if (e.stale || e.cell < 0) return;
    e.stale = true;
    staleEntries_.push_back(tag);
}

void TargetGrid::Refresh(uint32_t entry) {
    Entry& e = entries_[entry];
    e.stale = false;
    if (!e.ref) return;
    e.position = e.node->Position();
    const int cell = CellZ(e.position.z) * width_ + CellX(e.position.x);
    if (cell == e.cell) return;
    Unplace(entry);
    Place(entry);
}

void TargetGrid::Place(uint32_t entry) {
    Entry& e = entries_[entry];
    e.cell = CellZ(e.position.z) * width_ + CellX(e.position.x);
    uint32_t& first = cellFirst_[static_cast<size_t>(e.cell)];
    e.previous = kNone;
    e.next = first;
    if (first != kNone) entries_[first].previous = entry;
    first = entry;
}

void TargetGrid::Unplace(uint32_t entry) {
    Entry& e = entries_[entry];
    if (e.previous != kNone)
        entries_[e.previous].next = e.next;
    else
        cellFirst_[static_cast<size_t>(e.cell)] = e.next;
    if (e.next != kNone) entries_[e.next].previous = e.previous;
    e.cell = -1;
}

// Positions past the edge (or moved out since the build) count in the edge cells; a ring bound
// still holds for them, as they lie further out than the cell they are counted in.
int TargetGrid::CellX(float x) const {
    const float at = (x - originX_) * inverseCell_;
    return at <= 0 ? 0 : (at >= static_cast<float>(width_ - 1) ? width_ - 1 : static_cast<int>(at));
}

int TargetGrid::CellZ(float z) const {
    const float at = (z - originZ_) * inverseCell_;
    return at <= 0 ? 0 : (at >= static_cast<float>(depth_ - 1) ? depth_ - 1 : static_cast<int>(at));
}

ITargetable* TargetGrid::Candidate(uint32_t entry, bool requireOnLand) const {
    ITargetable* t = entries_[entry].ref.Get();
    if (!t || !t->transform()) return nullptr;
    if (requireOnLand && !t->IsOnLand()) return nullptr;
    return t->IsKing() ? nullptr : t;
}

ITargetable* TargetGrid::FirstKing(bool requireOnLand) const {
    for (uint32_t k : kings_) {
        ITargetable* t = entries_[k].ref.Get();
        if (t && t->transform() && (!requireOnLand || t->IsOnLand())) return t;
    }
    return nullptr;
}

template <typename Visit>
bool TargetGrid::VisitRing(int cx, int cz, int r, Visit visit) const {
    const int x0 = cx - r, x1 = cx + r, z0 = cz - r, z1 = cz + r;
    if (x0 < 0 && z0 < 0 && x1 >= width_ && z1 >= depth_) return false;
    auto cell = [&](int x, int z) {
        if (x < 0 || z < 0 || x >= width_ || z >= depth_) return;
        // A cell's order is of no account: ties go to the earlier entry, the in-range list is sorted.
        for (uint32_t entry = cellFirst_[static_cast<size_t>(z * width_ + x)]; entry != kNone;
             entry = entries_[entry].next)
            visit(entry);
    };
    if (r == 0) {
        cell(cx, cz);
        return true;
    }
    for (int x = x0; x <= x1; ++x) {
        cell(x, z0);
        cell(x, z1);
    }
    for (int z = z0 + 1; z < z1; ++z) {
        cell(x0, z);
        cell(x1, z);
    }
    return true;
}

float TargetGrid::RingBound(int r) const {
    const float gap = std::max(static_cast<float>(r - 1) * cellSize_ - kSlack, 0.0f);
    return gap * gap * (1 - kRelativeSlack);
}

ITargetable* TargetGrid::Closest(bool requireOnLand, engine::Vec3 from, bool canTargetKing) const {
    if (canTargetKing)
        if (ITargetable* king = FirstKing(requireOnLand)) return king;
    const int cx = CellX(from.x), cz = CellZ(from.z);
    float bestDistance = std::numeric_limits<float>::max();
    uint32_t bestEntry = 0;
    ITargetable* best = nullptr;
    for (int r = 0;; ++r) {
        // Everything further out is strictly further than the best: no tie is left to break.
        if (best && RingBound(r) > bestDistance) break;
        const bool inside = VisitRing(cx, cz, r, [&](uint32_t entry) {
            ITargetable* t = Candidate(entry, requireOnLand);
            if (!t) return;
            const float distance = (entries_[entry].position - from).SqrLength();
            if (distance < bestDistance || (distance == bestDistance && entry < bestEntry)) {
                bestDistance = distance;
                bestEntry = entry;
                best = t;
            }
        });
        if (!inside) break;
    }
    return best;
}

void TargetGrid::InRange(bool requireOnLand, engine::Vec3 from, float rangeSqr, bool canTargetKing,
                         ITargetable*& king, std::vector<ITargetable*>& out) const {
    king = canTargetKing ? FirstKing(requireOnLand) : nullptr;
    if (king) return;
    const int cx = CellX(from.x), cz = CellZ(from.z);
    found_.clear();
    for (int r = 0; !(RingBound(r) > rangeSqr); ++r) {
        const bool inside = VisitRing(cx, cz, r, [&](uint32_t entry) {
            // The edge of the range counts as in range.
            if (Candidate(entry, requireOnLand) && (entries_[entry].position - from).SqrLength() <= rangeSqr)
                found_.push_back(entry);
        });
        if (!inside) break;
    }
    std::sort(found_.begin(), found_.end());
    for (uint32_t entry : found_) out.push_back(entries_[entry].ref.Get());
}

}  // namespace game
