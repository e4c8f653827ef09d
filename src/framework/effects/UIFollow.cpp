/*
 * Each update turns the pointer's pixel position into a fraction of the screen and scales it by
 * the element's own size; without a canvas above it nothing moves.
 */
#include "framework/effects/UIFollow.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace framework {

void UIFollow::Start() {
    parentCanvas = node()->GetComponentInParent<engine::Canvas>();
    if (!parentCanvas)
        engine::Log::Error(
            "UI Element has no canvas parent. Please makesure UI element is child of a Canvas");
}

void UIFollow::Update() {
    auto* rect = node()->GetComponent<engine::RectTransform>();
    if (!parentCanvas || !rect) return;
    const engine::Vec2 pointer = engine::Input::PointerPosition(0);
    const engine::Vec2 viewport{pointer.x / static_cast<float>(engine::Screen::width()),
                                pointer.y / static_cast<float>(engine::Screen::height())};
    // On a 1920 by 1080 screen a pointer at (960, 270) gives (0.5, 0.25), which puts a 200 by 100
    // element at (100, 25).
    const engine::Vec2 size = rect->LocalRect().Size();
    rect->anchoredPosition = {size.x * viewport.x, size.y * viewport.y};
}

}  // namespace framework
