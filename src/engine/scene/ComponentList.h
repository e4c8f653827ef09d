#pragma once
// One of the scene's per-hook lists. Removal only clears the entry, so removing (or adding, which
// appends) while the list is walked is safe; Compact closes the gaps between walks. Each component
// remembers its index per list, so removal is O(1) and nothing is allocated once capacity is reached.
#include <cstddef>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class ComponentList {
public:
    explicit ComponentList(int id) : id_(id) {}

    bool Contains(const Component* c) const { return c->slots_[id_] >= 0; }
    void Add(Component* c) {
        if (Contains(c)) return;
        c->slots_[id_] = static_cast<int32_t>(items_.size());
        items_.push_back(c);
    }
    void Remove(Component* c) {
        if (!Contains(c)) return;
        items_[static_cast<size_t>(c->slots_[id_])] = nullptr;
        c->slots_[id_] = -1;
        ++holes_;
    }
    void Compact() {
        if (holes_ == 0) return;
        size_t out = 0;
        for (Component* c : items_)
            if (c) {
                c->slots_[id_] = static_cast<int32_t>(out);
                items_[out++] = c;
            }
        items_.resize(out);
        holes_ = 0;
    }
    size_t Size() const { return items_.size(); }
    Component* At(size_t i) const { return items_[i]; }

private:
    int id_;
    std::vector<Component*> items_;
    size_t holes_ = 0;
};

}  // namespace engine
