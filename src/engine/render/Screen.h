#pragma once
// The size of what the game draws into, in pixels. The platform sets it when the window or its
// drawable changes; headless runs keep the portrait default.
namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 1280;

    static int width();
    static int height();
    // Drawable pixels per window point (2 on a high-density display).
    static float pixelScale();
    static void Set(int width, int height, float pixelScale = 1.0f);
    static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
};

}  // namespace engine
