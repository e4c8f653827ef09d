#pragma once
// What the scene has to draw: every enabled camera, mesh renderer, sprite renderer, particle
// emitter and world bar registers here while it is active and enabled, so a frame walks these
// lists instead of the whole scene. One per scene (Scene::System<RenderWorld>()).
#include <algorithm>
#include <vector>

namespace engine {

class Scene;
class Camera;
class MeshRenderer;
class SpriteRenderer;
class ParticleEmitter;
class BarRenderer;

class RenderWorld {
public:
    explicit RenderWorld(Scene&) {}

    template <typename T>
    class List {
    public:
        void Add(T* item) {
            if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
        }
        // Keeps the order: cameras and bars draw in the order they were enabled.
        void Remove(T* item) {
            auto it = std::find(items_.begin(), items_.end(), item);
            if (it != items_.end()) items_.erase(it);
        }
        const std::vector<T*>& Items() const { return items_; }

    private:
        std::vector<T*> items_;
    };

    List<Camera> cameras;
    List<MeshRenderer> meshes;
    List<SpriteRenderer> sprites;
    List<ParticleEmitter> particles;
    List<BarRenderer> bars;
};

}  // namespace engine
