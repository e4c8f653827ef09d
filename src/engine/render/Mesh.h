#pragma once
// A triangle mesh built at run time: positions, normals, vertex colours, texture coordinates,
// and up to five baked poses stored as position offsets from the rest pose, which the Unit
// shader blends by the weights "_Clip1Weight".."_Clip5Weight". The backend uploads a mesh on first
// use and again after MarkChanged.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/render/Color32.h"

namespace engine {

class Mesh {
public:
    static constexpr int kMaxPoses = 5;

    explicit Mesh(std::string name = {});
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;    // empty: the backend uses up
    std::vector<Color32> colors;  // empty: white
    std::vector<Vec2> uv;         // empty: 0
    std::vector<uint32_t> indices;
    // poses[k][i]: offset of vertex i in pose k + 1 ("_Clip<k+1>Weight").
    std::array<std::vector<Vec3>, kMaxPoses> poses;
    // A coarser figure with the same poses, drawn instead while one unit of the mesh's own space
    // covers fewer than lowDetailBelow screen pixels (and that one may have a coarser one of its
    // own): a crowd of small figures costs the driver per face and vertex, however few pixels the
    // faces cover. Not copied with the geometry.
    std::shared_ptr<const Mesh> lowDetail;
    float lowDetailBelow = 0;

    uint64_t Id() const { return id_; }
    uint64_t Version() const { return version_; }
    void MarkChanged() { ++version_; }

    int VertexCount() const { return static_cast<int>(vertices.size()); }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    int PoseCount() const;

    // Stores `posed` (same vertices in the same order, moved) as pose `index` (0..4). A mesh of
    // another vertex count is refused with an error line, leaving the pose as it was.
    bool SetPose(int index, const Mesh& posed);

    // How far from the mesh's origin any vertex can reach, in any blend of its poses with weights
    // up to 1 (kept until the mesh changes): what the renderer culls by.
    float Reach() const;

    // The mesh to draw where one unit of its space covers `pixelsPerUnit` screen pixels: this one
    // or the coarsest of its low details made for that size.
    const Mesh& ForScreenSize(float pixelsPerUnit) const {
        return lowDetail && pixelsPerUnit < lowDetailBelow ? lowDetail->ForScreenSize(pixelsPerUnit) : *this;
    }

    // Axis-aligned bounds of the rest pose.
    Vec3 BoundsMin() const;
    Vec3 BoundsMax() const;

    // Appends another mesh's geometry (poses included where both have them).
    void Append(const Mesh& other);

    // The indices for drawing with flat attributes, which only a triangle's last corner gives:
    // the triangles of one polygon end on the same corner where its values allow, and every
    // other corner is replaced by a vertex at the same place in every pose (one that ends a face
    // where there is one), so faces share corners and fewer vertices are shaded. Same
    // triangles, same winding, same flat values.
    std::vector<uint32_t> FlatShadedIndices() const;

private:
    uint64_t id_;
    uint64_t version_ = 1;
    mutable uint64_t reachVersion_ = 0;
    mutable float reach_ = 0;
};

}  // namespace engine
