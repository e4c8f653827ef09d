#pragma once
// The scene's enabled canvases in drawing order. While any is enabled it draws them on the
// render system's 2D layer each frame. One per scene (Scene::System<UIWorld>()).
#include <vector>

namespace engine {

class Scene;
class Canvas;

class UIWorld {
public:
    explicit UIWorld(Scene& scene) : scene_(scene) {}

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    // Back to front: by sortingOrder, then enabling order.
    std::vector<Canvas*> Ordered() const;

private:
    Scene& scene_;
    std::vector<Canvas*> canvases_;
    int hook_ = 0;
};

}  // namespace engine
