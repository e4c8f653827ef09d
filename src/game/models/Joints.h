#pragma once
// How the model builders move a part about its joint rather than about the origin.
#include "engine/math/Mat4.h"

namespace game::models {

inline engine::Mat4 Pivot(engine::Vec3 at, engine::Quat rotation) {
    return engine::Mat4::Translate(at) * engine::Mat4::Rotate(rotation) * engine::Mat4::Translate(-at);
}

inline engine::Mat4 ScaleAbout(engine::Vec3 at, engine::Vec3 scale) {
    return engine::Mat4::Translate(at) * engine::Mat4::Scale(scale) * engine::Mat4::Translate(-at);
}

}  // namespace game::models
