/*
 * Writes the unscaled clock into the material on each update, once an image is found and a
 * material set.
 */
#include "framework/effects/ShaderUnscaledTime.h"

#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace framework {

void ShaderUnscaledTime::Start() {
    ren = node()->GetComponent<engine::Image>();
}

void ShaderUnscaledTime::Update() {
    if (ren && material) material->SetFloat("_UnscaledTime", engine::Time::unscaledTime());
}

}  // namespace framework
