/*
 * Holds a mesh's geometry, baked poses and identity, and answers measurements on them. Methods
 * here that change geometry end in MarkChanged, whose version number tells Reach to recompute;
 * code that writes the public arrays directly has to call it itself. Poses are offsets from the
 * rest position, so SetPose needs the vertices in place first. FlatShadedIndices derives a second
 * index list and leaves the mesh untouched.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Atomic, so meshes made on several threads at once still get different ids.
std::atomic<uint64_t> nextMeshId{1};

}  // namespace

Mesh::Mesh(std::string name_) : name(std::move(name_)), id_(nextMeshId++) {}

// A copy is a new mesh: it takes its own id and starts at version 1 with Reach not yet computed.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      vertices(other.vertices),
      normals(other.normals),
      colors(other.colors),
      uv(other.uv),
      indices(other.indices),
      poses(other.poses),
      id_(nextMeshId++) {}

// Assignment, unlike copying, keeps this mesh's id and raises its version: the same mesh with new
// contents.
Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    name = other.name;
    vertices = other.vertices;
    normals = other.normals;
    colors = other.colors;
    uv = other.uv;
    indices = other.indices;
    poses = other.poses;
    MarkChanged();
    return *this;
}

// Counts up to the highest filled pose, gaps included: with only poses 0 and 2 filled it gives 3.
int Mesh::PoseCount() const {
    int n = 0;
    for (int i = 0; i < kMaxPoses; ++i)
        if (!poses[static_cast<size_t>(i)].empty()) n = i + 1;
    return n;
}

bool Mesh::SetPose(int index, const Mesh& posed) {
    if (index < 0 || index >= kMaxPoses) {
        Log::Error("Mesh pose index out of range: " + std::to_string(index));
        return false;
    }
    if (posed.vertices.size() != vertices.size()) {
        Log::Error("Mesh pose has " + std::to_string(posed.vertices.size()) + " vertices, the mesh " +
                   std::to_string(vertices.size()) + ": " + name);
        return false;
    }
    auto& pose = poses[static_cast<size_t>(index)];
    pose.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) pose[i] = posed.vertices[i] - vertices[i];
    MarkChanged();
    return true;
}

// Adds a vertex's rest length and the lengths of its pose offsets, which by the triangle
// inequality no blend with weights from 0 to 1 can exceed. A vertex 2 from the origin with offsets
// 0.5 and 1 long counts as 3.5. version_ starts at 1 and reachVersion_ at 0, so the first call
// computes.
float Mesh::Reach() const {
    if (reachVersion_ == version_) return reach_;
    float reach = 0;
    for (size_t i = 0; i < vertices.size(); ++i) {
        float r = vertices[i].Length();
        for (const auto& pose : poses)
            if (i < pose.size()) r += pose[i].Length();
        reach = std::fmax(reach, r);
    }
    reach_ = reach;
    reachVersion_ = version_;
    return reach;
}

Vec3 Mesh::BoundsMin() const {
    if (vertices.empty()) return {};
    Vec3 m = vertices[0];
    for (const Vec3& v : vertices) m = {std::fmin(m.x, v.x), std::fmin(m.y, v.y), std::fmin(m.z, v.z)};
    return m;
}

Vec3 Mesh::BoundsMax() const {
    if (vertices.empty()) return {};
    Vec3 m = vertices[0];
    for (const Vec3& v : vertices) m = {std::fmax(m.x, v.x), std::fmax(m.y, v.y), std::fmax(m.z, v.z)};
    return m;
}

// The first pass settles each triangle's last corner, the second replaces the other two by place.
// If its corners are alike, the fan (0,1,2), (0,2,3) leaves the first pass as (1,2,0), (2,3,0), so
// vertex 0 gives the values of both.
std::vector<uint32_t> Mesh::FlatShadedIndices() const {
    const size_t n = vertices.size();
    // A vertex's place: its rest position and its offset in each pose.
    auto place = [&](size_t i) {
        std::array<float, 3 * (kMaxPoses + 1)> key{};
        key[0] = vertices[i].x, key[1] = vertices[i].y, key[2] = vertices[i].z;
        for (size_t k = 0; k < kMaxPoses; ++k)
            if (i < poses[k].size())
                key[3 * k + 3] = poses[k][i].x, key[3 * k + 4] = poses[k][i].y,
                            key[3 * k + 5] = poses[k][i].z;
        return key;
    };
    std::map<std::array<float, 3 * (kMaxPoses + 1)>, uint32_t> first;
    std::vector<uint32_t> placeOf(n);
    for (size_t i = 0; i < n; ++i)
        placeOf[i] = first.emplace(place(i), static_cast<uint32_t>(first.size())).first->second;
    // Corners with the same flat values give them alike.
    auto alike = [&](uint32_t a, uint32_t b) {
        return (colors.size() < n || colors[a] == colors[b]) &&
               (normals.size() < n || normals[a] == normals[b]) && (uv.size() < n || uv[a] == uv[b]);
    };
    std::vector<bool> gives(n, false);
    std::vector<uint32_t> out = indices;
    for (size_t t = 0; t + 2 < out.size(); t += 3) {
        uint32_t* tri = &out[t];
        // A triangle with an index past the vertices stays as it is, since the lookups by vertex
        // would run out of range.
        if (tri[0] >= n || tri[1] >= n || tri[2] >= n) continue;
        // Turned (which keeps the winding) to end on a corner that already gives these values, or
        // else on one the next triangle shares (a polygon's fan centre): a polygon then shades one
        // vertex for them.
        const uint32_t* next = t + 5 < out.size() ? &out[t + 3] : nullptr;
        auto nextHas = [&](uint32_t v) { return next && (next[0] == v || next[1] == v || next[2] == v); };
        if (!gives[tri[2]]) {
            int end = -1;
            for (int k = 0; k < 2 && end < 0; ++k)
                if (gives[tri[k]] && alike(tri[k], tri[2])) end = k;
            for (int k = 0; k < 2 && end < 0; ++k)
                if (nextHas(tri[k]) && alike(tri[k], tri[2])) end = k;
            if (end >= 0) std::rotate(tri, tri + end + 1, tri + 3);
        }
        gives[tri[2]] = true;
    }
    // The other corners take a vertex at the same place, one that gives a face's values where
    // there is one: it is shaded anyway, so the corner costs no vertex of its own.
    constexpr uint32_t kNone = ~0u;
    std::vector<uint32_t> shared(first.size(), kNone);
    // Vertices that give values claim their place first; the loop after it fills the places left
    // over, so no entry stays kNone.
    for (size_t i = 0; i < n; ++i)
        if (gives[i] && shared[placeOf[i]] == kNone) shared[placeOf[i]] = static_cast<uint32_t>(i);
    for (size_t i = 0; i < n; ++i)
        if (shared[placeOf[i]] == kNone) shared[placeOf[i]] = static_cast<uint32_t>(i);
    for (size_t t = 0; t + 2 < out.size(); t += 3) {
        uint32_t* tri = &out[t];
        if (tri[0] >= n || tri[1] >= n || tri[2] >= n) continue;
        // The last corner is not replaced, because another vertex there could change the face's
        // flat values.
        tri[0] = shared[placeOf[tri[0]]];
        tri[1] = shared[placeOf[tri[1]]];
    }
    return out;
}

void Mesh::Append(const Mesh& other) {
    const size_t base = vertices.size();
    const size_t n = other.vertices.size();
    // Brings an optional array to base entries, then adds the other mesh's values or n fills, so
    // it stays in step with vertices. Two empty arrays stay empty, which keeps the backend's
    // default.
    auto extend = [&](auto& mine, const auto& theirs, auto fill) {
        if (mine.empty() && theirs.empty()) return;
        mine.resize(base, fill);
        if (theirs.empty())
            mine.resize(base + n, fill);
        else
            mine.insert(mine.end(), theirs.begin(), theirs.end());
    };
    extend(normals, other.normals, Vec3::Up());
    extend(colors, other.colors, Color32{});
    extend(uv, other.uv, Vec2{});
    for (int k = 0; k < kMaxPoses; ++k)
        extend(poses[static_cast<size_t>(k)], other.poses[static_cast<size_t>(k)], Vec3{});
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    // The appended vertices start at base: with 4 vertices already here, index 2 becomes 6.
    for (uint32_t i : other.indices) indices.push_back(static_cast<uint32_t>(base) + i);
    MarkChanged();
}

}  // namespace engine
