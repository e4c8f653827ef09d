#pragma once
// Overlap and ray tests between posed trigger shapes.
#include "engine/physics/Ray.h"
#include "engine/physics/Shapes.h"

namespace engine {

// Shapes overlap only when they share volume deeper than this (world units): touching faces, such
// as those of neighbouring board cells, do not overlap, whatever the rounding of their corners.
constexpr float kContactSlop = 1e-4f;

bool Overlaps(const PrismVolume& a, const PrismVolume& b);
bool Overlaps(const PrismVolume& prism, const SphereVolume& sphere);
bool Overlaps(const SphereVolume& a, const SphereVolume& b);

struct ShapeHit {
    float distance = 0;
    Vec3 normal;  // outward, of the face the ray enters by
};

// Where the ray enters the shape within maxDistance. A ray starting inside a shape does not hit it.
bool Raycast(const Ray& ray, const PrismVolume& prism, float maxDistance, ShapeHit& hit);
bool Raycast(const Ray& ray, const SphereVolume& sphere, float maxDistance, ShapeHit& hit);

}  // namespace engine
