#pragma once
// Opens a screen of the canvas controller by its member's name (any family, letter case ignored),
// or the leave question by its layer's name, for tools that name screens on a command line.
#include <string_view>

namespace game {

// False, with the error "No screen with name: " + name logged, when no panel, popup or overlay
// member has that name; the canvas is then left as it was.
bool OpenScreenNamed(std::string_view name);

}  // namespace game
