#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace framework {

// A copy kept by an ObjectPool. The hooks run when the copy is handed out and when it comes back.
class PooledObject : public engine::Component {
public:
    virtual void OnInitPoolObj() { node()->SetActive(true); }
    virtual void OnReturnedPoolObj() { node()->SetActive(false); }
};

}  // namespace framework
