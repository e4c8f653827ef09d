#pragma once
// One row of the leaderboard: place, portrait, name and trophies. The player's own row is warm
// gold and framed, so it stands out without a block of alarm red.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/save/SaveRecords.h"

namespace engine {
class Image;
class Label;
class Node;
class Scene;
}  // namespace engine

namespace game {

class LeaderboardElement : public engine::Component {
public:
    static constexpr float kHeight = 100;
    static constexpr float kWidth = 640;
    static constexpr engine::Color kPlayerColor{1, 0.9f, 0.62f, 1};
    static constexpr engine::Color kPlayerFrameColor{0.85f, 0.55f, 0.08f, 1};
    static constexpr engine::Color kOtherColor{1, 1, 1, 1};

    engine::Handle<engine::Image> bg;
    engine::Handle<engine::Label> position;
    engine::Handle<engine::Label> playerName;
    engine::Handle<engine::Label> score;
    engine::Handle<engine::Image> icon;
    // The frame around the player's row.
    engine::Handle<engine::Node> frame;

    // A row under `parent` (inactive), anchored at the parent's top.
    static LeaderboardElement* Create(engine::Scene& scene, engine::Node* parent);

    // `pos` counts from the top row, 0 first.
    void Setup(int pos, const Rank& playerRank, bool isPlayer);

    bool IsPlayer() const { return isPlayer_; }

private:
    bool isPlayer_ = false;
};

}  // namespace game
