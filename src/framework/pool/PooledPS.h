#pragma once
// A pooled particle effect: handed out, it switches emission on for every particle system on its
// node and below (inactive ones included).
#include <vector>

#include "engine/scene/Handle.h"
#include "framework/pool/ParticleSystem.h"
#include "framework/pool/PooledObject.h"

namespace framework {

class PooledPS : public PooledObject {
public:
    void OnInitPoolObj() override;
    void StartEmission();
    void StopEmission();
    // True while any collected system plays.
    bool isPlaying() const;
    // The system on this node, looked up on first use.
    ParticleSystem* ps();

    std::vector<engine::Handle<ParticleSystem>> pss;

private:
    void SetEmission(bool enabled);
    engine::Handle<ParticleSystem> _ps;
};

}  // namespace framework
