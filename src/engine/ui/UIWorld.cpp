/*
 * Keeps a list of canvases and draws them through one callback on the render system. The first Add
 * installs the callback and the Remove that empties the list takes it away; hook_ holds its id in
 * between, with 0 meaning none.
 */
#include "engine/ui/UIWorld.h"

#include <algorithm>

#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace engine {

void UIWorld::Add(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) != canvases_.end()) return;
    canvases_.push_back(canvas);
    if (!hook_)
        hook_ = scene_.System<RenderSystem>().onCanvas.Add([this](CanvasDrawList& list) {
            for (Canvas* c : Ordered()) {
                c->UpdateLayout();
                c->Draw(list);
            }
        });
}

void UIWorld::Remove(Canvas* canvas) {
    auto it = std::find(canvases_.begin(), canvases_.end(), canvas);
    if (it != canvases_.end()) canvases_.erase(it);
    // The hook goes with the last canvas, so the render system never calls a world that is gone.
    if (canvases_.empty() && hook_) {
        if (auto* rs = scene_.FindSystem<RenderSystem>()) rs->onCanvas.Remove(hook_);
        hook_ = 0;
    }
}

std::vector<Canvas*> UIWorld::Ordered() const {
    std::vector<Canvas*> out = canvases_;
    // The sort must be stable: canvases with equal sortingOrder keep the order of Add. It works on
    // a copy, so canvases_ itself stays in that order.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

}  // namespace engine
