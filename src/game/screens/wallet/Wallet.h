#pragma once
// The player's wallet as the screens show it: a pill per currency with the currency's picture and
// the amount, which follows every change of the player's data.
//
//   game::Wallet w = game::BuildWallet(scene, panel, {0.5f, 1}, {0, -500});
//   w.coins->textComponent()->text;  // "250"
#include "engine/math/Vec.h"
#include "engine/scene/Handle.h"
#include "game/screens/kings/TextDataDisplayer.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace game {

struct Wallet {
    static constexpr engine::Vec2 kPillSize{250, 72};
    static constexpr float kGap = 20;

    engine::Handle<TextDataDisplayer> coins;
    engine::Handle<TextDataDisplayer> gems;
};

// The coins' and the gems' pills side by side, the pair anchored and placed like a UiKit box.
Wallet BuildWallet(engine::Scene& scene, engine::Node* parent, engine::Vec2 anchor, engine::Vec2 position);

}  // namespace game
