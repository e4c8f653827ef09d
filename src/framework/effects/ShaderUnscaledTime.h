#pragma once
// Feeds the real time since start to a UI image's material as "_UnscaledTime", so its shader
// animation goes on while the game is paused.
#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"

namespace framework {

class ShaderUnscaledTime : public engine::Component {
public:
    // The image on the same object, found before the first frame.
    engine::Handle<engine::Image> ren;
    // The material the image's shader draws with.
    std::shared_ptr<engine::Material> material;

    void Start() override;
    void Update() override;
};

}  // namespace framework
