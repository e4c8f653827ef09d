#pragma once
// Makes the game's pictures from its models through the render backend, once, when the game
// starts: every card's picture (its unit figures before their camp, its building or tower, its
// king, or its spell), and each king's icon and portrait (its own figure on a disc of its
// colour). A backend that makes no pictures (headless) makes none and costs nothing.
namespace engine {
class RenderBackend;
}

namespace game::art {

struct PictureReport {
    int made = 0;
    double milliseconds = 0;
};

PictureReport MakeGamePictures(engine::RenderBackend& backend);
// What the last MakeGamePictures made, and how long it took.
const PictureReport& LastPictureReport();

}  // namespace game::art
