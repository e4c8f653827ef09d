#pragma once
// Writes a texture as a PNG file (screenshots). Rows of a Texture run bottom to top; the file's
// run top to bottom, as image viewers expect.
#include <string>

#include "engine/render/Texture.h"

namespace engine {

// False (with an error line naming the file) when it cannot be written.
bool WritePng(const Texture& image, const std::string& path);

}  // namespace engine
