#pragma once
// Draws the game's pictures from its models through the render backend: every card's picture
// (its unit figures before their camp, its building or tower, its king, or its spell scene),
// every talent card's, and each king's icon and portrait (its own figure on a disc of its
// colour). The live game makes each when a screen first shows it, so the first frame pays only
// for what it shows; a backend that makes no pictures makes none.
namespace engine {
class Node;
class RenderBackend;
}  // namespace engine

namespace game::art {

struct PictureReport {
    int made = 0;
    double milliseconds = 0;  // all of them together
    double slowestMs = 0;     // the slowest one made on demand
};

// Every picture at once (a few reads of the backend), into Pictures.
PictureReport MakeGamePictures(engine::RenderBackend& backend);
// From now on a picture is made when it is first asked for, through `backend`, for as long as
// `owner` lives.
void MakePicturesOnDemand(engine::Node& owner, engine::RenderBackend& backend);
// What was made since the last MakeGamePictures or MakePicturesOnDemand, and what it cost.
const PictureReport& LastPictureReport();

}  // namespace game::art
