#pragma once
// A picture of a few models made through a render backend: seen from a direction, framed to
// fill the square, drawn at twice the size and averaged down for smooth edges, on a transparent
// ground. The game's card and king pictures are its own models drawn this way.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

namespace engine {

struct PicturePart {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    Mat4 world;
};

struct PictureView {
    Quat rotation;      // the camera's, as a camera node's rotation (it looks along its +z)
    float fill = 0.9f;  // share of the picture's side the models' larger extent takes
    // Only the models' part above this share of their height is framed (0: all; a portrait
    // frames the head and shoulders of a figure).
    float frameFrom = 0;
};

struct PictureRequest {
    std::vector<PicturePart> parts;
    PictureView view;
    std::string name;
};

// One picture of `size` pixels a side per request, made together (a few reads of the backend for
// them all). An entry is null when the backend makes no pictures or its request has nothing to
// draw.
std::vector<std::shared_ptr<Texture>> RenderPictures(RenderBackend& backend,
                                                     const std::vector<PictureRequest>& requests, int size);
// One picture; null when the backend makes no pictures or there is nothing to draw.
std::shared_ptr<Texture> RenderPicture(RenderBackend& backend, const std::vector<PicturePart>& parts,
                                       const PictureView& view, int size, const std::string& name);

// Halves the picture's size, each pixel the mean of four (colours weighted by their coverage).
Texture HalveSize(const Texture& picture, const std::string& name);

}  // namespace engine
