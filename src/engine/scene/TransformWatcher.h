#pragma once
// Told when a watched node's world placement goes stale: the node or one of its parents moved,
// turned, scaled or changed parent. Told once until the node's placement is read again.
#include <cstdint>

namespace engine {

class Node;

class TransformWatcher {
public:
    virtual ~TransformWatcher() = default;
    virtual void OnWorldStale(Node& node, uint32_t tag) = 0;
};

}  // namespace engine
