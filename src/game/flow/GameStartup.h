#pragma once
// The start-up shared by every front end that plays the game: every template the game builds from,
// the save, the first king, and the battle scene with its manager, board and opponent.
#include <string>

namespace engine {
class Scene;
class TemplateLibrary;
}  // namespace engine

namespace game {

class GameManager;

// Every template factory of the game, under the names content refers to.
void RegisterGameTemplates(engine::TemplateLibrary& library);

// Opens the save in the folder the option names (or the default one) as the current store, with
// the battle analytics file beside it, and makes the king catalogue's first king the one owned
// when nothing is stored. False when the game runs on a memory store instead (the reason is
// logged; the analytics stay in the recorder then).
bool OpenGameSave(const std::string& saveDirOption);
// How the game reads any store it plays on: the name rules of stored names, and the catalogue's
// first king as the one owned when nothing is stored. OpenGameSave calls it.
void PrepareSaveReading();
// Closes what OpenGameSave opened: the game goes on a fresh memory store and the recorder.
void CloseGameSave();

// The battle scene: templates, physics layers, the manager, a board and an opponent. The manager
// decides between the menu and the first battle before its first frame.
GameManager* BuildGameScene(engine::Scene& scene);

// The canvas with every screen the game has registered, answering the flow's canvas hooks.
// Call it before BuildGameScene so the manager's first decision finds the screens.
void BuildGameInterface(engine::Scene& scene);

// The game as a player sees it: the interface, the battle scene and the stage with the camera the
// flow moves, the board seated on the island. False when the content lacks the manager.
bool BuildPlayableGame(engine::Scene& scene);

}  // namespace game
