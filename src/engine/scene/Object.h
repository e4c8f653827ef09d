#pragma once
// Base of everything that lives in a scene (nodes and components). Each object shares a small
// lifetime block with the weak handles that point at it, so a handle can answer "gone" after the
// object's memory is freed.
#include <memory>

#include "engine/core/KeptBlocks.h"

namespace engine {

struct Lifetime {
    // False from the moment Destroy is called, although the memory may live until the end of the
    // frame: a destroyed object is gone for every later check.
    bool alive = true;
};

class Object {
public:
    Object() : lifetime_(NewLifetime()) {}
    virtual ~Object() { lifetime_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsDestroyed() const { return !lifetime_->alive; }
    const std::shared_ptr<Lifetime>& lifetime() const { return lifetime_; }

protected:
    // Alive again as a new object: handles taken before stay null. The block is reused when no
    // handle shares it, so bringing back a retired object allocates nothing.
    void Renew() {
        if (lifetime_.use_count() == 1)
            lifetime_->alive = true;
        else
            lifetime_ = NewLifetime();
    }

private:
    // Objects come and go every frame; their blocks are kept for the next ones. A block goes back
    // only when no handle shares it any more, so an old handle never sees a new object.
    static std::shared_ptr<Lifetime> NewLifetime() {
        return std::allocate_shared<Lifetime>(KeptAllocator<Lifetime>());
    }

    std::shared_ptr<Lifetime> lifetime_;
};

}  // namespace engine
