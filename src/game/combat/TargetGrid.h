#pragma once
// A uniform grid over one target list's ground positions. It answers the nearest and the in-range
// queries exactly as a walk of the list in order does (the same squared distances, ties to the
// earlier entry), while looking only at the cells that can hold the answer. It is rebuilt when
// the list changes and follows the targets' moves through their nodes' stale marks, so a query
// rereads only the targets that moved since the last one. Its lists live in the entries (each
// cell a chain through them) and are sized with the target list, so moves never allocate.
#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/TransformWatcher.h"
#include "game/combat/Targetables.h"

namespace game {

class TargetGrid : public engine::TransformWatcher {
public:
    TargetGrid() = default;
    TargetGrid(const TargetGrid&) = delete;
    TargetGrid& operator=(const TargetGrid&) = delete;

    // Brings the grid up to the list; false when the grid cannot serve it (then walk the list).
    bool Sync(const TargetableList& list, uint64_t version);
    // Forgets the list and stops watching its targets' nodes.
    void Reset();

    // The first king that passes the filters in list order (kings win at once), else the nearest.
    ITargetable* Closest(bool requireOnLand, engine::Vec3 from, bool canTargetKing) const;
    // The first passing king, if any, in king; else the targets within the range in list order.
    void InRange(bool requireOnLand, engine::Vec3 from, float rangeSqr, bool canTargetKing, ITargetable*& king,
                 std::vector<ITargetable*>& out) const;

    void OnWorldStale(engine::Node& node, uint32_t tag) override;

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Entry {
        TargetableRef ref;
        engine::Node* node = nullptr;
        engine::Vec3 position;
        int cell = -1;
        // Its neighbours in the cell's chain.
        uint32_t previous = kNone;
        uint32_t next = kNone;
        bool stale = false;
    };

    void Rebuild(const TargetableList& list);
    void Unwatch();
    void Refresh(uint32_t entry);
    void Place(uint32_t entry);
    void Unplace(uint32_t entry);
    int CellX(float x) const;
    int CellZ(float z) const;
    // Whether an entry is a candidate now: alive, with a node, on land when asked, not a king.
    ITargetable* Candidate(uint32_t entry, bool requireOnLand) const;
    ITargetable* FirstKing(bool requireOnLand) const;
    // Calls visit(entry) for every entry in the cells at ring distance r from (cx, cz); false once
    // the ring lies wholly outside the grid.
    template <typename Visit>
    bool VisitRing(int cx, int cz, int r, Visit visit) const;
    // A lower bound on the squared distance to anything in ring r, with room for rounding.
    float RingBound(int r) const;

    std::vector<Entry> entries_;  // list order
    std::vector<uint32_t> kings_;
    std::vector<uint32_t> staleEntries_;
    std::vector<uint32_t> cellFirst_;  // the first entry of each cell's chain
    const TargetableList* list_ = nullptr;
    const TargetableRef* listData_ = nullptr;
    size_t listSize_ = 0;
    uint64_t version_ = 0;
    bool usable_ = false;
    float originX_ = 0, originZ_ = 0, cellSize_ = 1, inverseCell_ = 1;
    int width_ = 0, depth_ = 0;
    mutable std::vector<uint32_t> found_;
};

}  // namespace game
