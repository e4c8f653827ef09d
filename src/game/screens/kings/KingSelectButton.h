#pragma once
// One owned king in the king selection: its icon and name in its colour, pressed to play with it.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
class Scene;
}  // namespace engine

namespace game {

class KingSelectButton : public engine::Component {
public:
    static constexpr float kScaleInDuration = 0.45f;
    static constexpr float kScaleInDelay = 1.25f;
    static constexpr float kScaleInDelayStep = 0.15f;
    static constexpr float kWidth = 560, kHeight = 150;

    engine::Handle<engine::Label> title;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::Image> border;

    // A button under `parent` (inactive until Setup), with its widgets.
    static KingSelectButton* Create(engine::Scene& scene, engine::Node* parent);

    void Setup(const std::string& kingId, std::function<void()> onSelected, int scaleInDelayIdx);

    const std::string& KingId() const { return kingId_; }

private:
    std::string kingId_;
};

}  // namespace game
