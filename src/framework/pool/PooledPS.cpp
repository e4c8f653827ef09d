/*
 * Gathers the particle systems under a pooled node into handles when the copy is handed out, then
 * switches emission on. isPlaying answers from that list, while emission changes search the node
 * again.
 */
#include "framework/pool/PooledPS.h"

#include "engine/scene/Node.h"

namespace framework {

void PooledPS::OnInitPoolObj() {
    PooledObject::OnInitPoolObj();
    // Handing out can happen repeatedly; without this, entries from earlier rounds would pile up.
    pss.clear();
    for (ParticleSystem* system : node()->GetComponentsInChildren<ParticleSystem>(true))
        pss.emplace_back(system);
    StartEmission();
}

void PooledPS::StartEmission() {
    SetEmission(true);
}
void PooledPS::StopEmission() {
    SetEmission(false);
}

void PooledPS::SetEmission(bool enabled) {
    for (ParticleSystem* system : node()->GetComponentsInChildren<ParticleSystem>(true))
        system->SetEmissionEnabled(enabled);
}

bool PooledPS::isPlaying() const {
    for (const auto& system : pss)
        if (system && system->isPlaying()) return true;
    return false;
}

ParticleSystem* PooledPS::ps() {
    if (!_ps) _ps = node()->GetComponent<ParticleSystem>();
    return _ps.Get();
}

}  // namespace framework
