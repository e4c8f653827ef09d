#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"

namespace {

using engine::Vec3;

// Every triangle's cross product must point away from the part's centre: that is the winding the
// GL backend culls by.
void ExpectOutward(const engine::Mesh& m, Vec3 centre) {
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vec3 a = m.vertices[m.indices[t]], b = m.vertices[m.indices[t + 1]],
                   c = m.vertices[m.indices[t + 2]];
        const Vec3 n = Vec3::Cross(b - a, c - a);
        const Vec3 mid = (a + b + c) / 3;
        EXPECT_GT(Vec3::Dot(n, mid - centre), 0) << m.name << " triangle " << t / 3;
        EXPECT_GT(Vec3::Dot(m.normals[m.indices[t]], n), 0);
    }
}

TEST(MeshBuilder, ClosedPartsFaceOutwardUnderAnyPlacement) {
    struct Case {
        const char* name;
        void (*build)(engine::MeshBuilder&);
    };
    const Case cases[] = {
        {"box",
         [](engine::MeshBuilder& b) {
             b.Box({0, 0, 0}, {1, 2, 3});
         }},
        {"hex prism", [](engine::MeshBuilder& b) { b.Frustum(6, 1, 1, -0.5f, 0.5f, 30); }},
        {"cone", [](engine::MeshBuilder& b) { b.Frustum(8, 1, 0, -0.5f, 0.5f); }},
        {"upside-down cone", [](engine::MeshBuilder& b) { b.Frustum(5, 0, 1, -0.5f, 0.5f); }},
        {"ball",
         [](engine::MeshBuilder& b) {
             b.Sphere({0, 0, 0}, 1);
         }},
    };
    for (const Case& c : cases) {
        for (const auto& place :
             {engine::Mat4::Identity(),
              engine::Mat4::TRS({3, 1, -2}, engine::Quat::Euler(30, 70, 10), {2, 0.5f, 1})}) {
            engine::MeshBuilder b(c.name);
            b.Push(place);
            c.build(b);
            b.Pop();
            ExpectOutward(b.mesh(), place.MultiplyPoint({0, 0, 0}));
        }
    }
}

TEST(MeshBuilder, FlatRingsFaceUp) {
    engine::MeshBuilder b("ring");
    b.Ring(6, 0.5f, 1, 0);
    b.Ring(6, 0, 1, 0);
    for (const Vec3& n : b.mesh().normals) EXPECT_NEAR(n.y, 1, 1e-5f);
}

TEST(Mesh, PosesAreStoredAsOffsetsAndMustMatchTheVertices) {
    engine::MeshBuilder rest("unit");
    rest.Box({0, 0, 0}, {1, 1, 1});
    engine::MeshBuilder raised("unit");
    raised.Box({0, 0.5f, 0}, {1, 1, 1});
    engine::Mesh m = rest.mesh();
    ASSERT_TRUE(m.SetPose(2, raised.mesh()));
    EXPECT_EQ(m.PoseCount(), 3);
    for (const Vec3& d : m.poses[2]) EXPECT_NEAR(d.y, 0.5f, 1e-6f);

    engine::Log::Capture log;
    engine::Log::SetQuiet(true);
    engine::MeshBuilder other("other");
    other.Frustum(6, 1, 1, 0, 1);
    const auto version = m.Version();
    EXPECT_FALSE(m.SetPose(0, other.mesh()));
    EXPECT_FALSE(m.SetPose(5, raised.mesh()));
    EXPECT_EQ(log.Count("Mesh pose", engine::LogLevel::Error), 2);
    EXPECT_EQ(m.Version(), version);
    EXPECT_TRUE(m.poses[0].empty());
}

TEST(Mesh, AppendKeepsIndicesAndFillsMissingStreams) {
    engine::MeshBuilder a("a");
    a.Box({0, 0, 0}, {1, 1, 1});
    engine::Mesh m = a.mesh();
    engine::Mesh plain("plain");
    plain.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    plain.indices = {0, 1, 2};
    const int before = m.VertexCount();
    m.Append(plain);
    EXPECT_EQ(m.VertexCount(), before + 3);
    EXPECT_EQ(m.indices.back(), static_cast<uint32_t>(before + 2));
    EXPECT_EQ(m.colors.size(), m.vertices.size());
    EXPECT_EQ(m.normals.size(), m.vertices.size());
}

TEST(Mesh, FlatShadedIndicesShareCornersButKeepEachFacesValues) {
    // A box whose top is raised in one pose: corners meet in the rest pose, and in the raised
    // pose only where both faces move alike.
    engine::MeshBuilder rest("box");
    rest.Box({0, 0, 0}, {1, 1, 1});
    engine::Mesh m = rest.mesh();
    engine::Mesh raised = m;
    for (Vec3& v : raised.vertices)
        if (v.y > 0 && m.normals[static_cast<size_t>(&v - raised.vertices.data())].y > 0.5f) v.y += 0.5f;
    ASSERT_TRUE(m.SetPose(0, raised));
    const std::vector<uint32_t> flat = m.FlatShadedIndices();
    ASSERT_EQ(flat.size(), m.indices.size());
    std::vector<bool> used(m.vertices.size(), false);
    std::vector<uint32_t> lastCorners;
    for (size_t t = 0; t < flat.size(); t += 3) {
        // The same triangle, turned at most: the corners follow each other as before.
        size_t turn = 0;
        while (turn < 3 && m.vertices[flat[t + 2]] != m.vertices[m.indices[t + (2 + turn) % 3]]) ++turn;
        ASSERT_LT(turn, 3u) << "triangle " << t / 3 << " lost its corners";
        const uint32_t last = flat[t + 2], was = m.indices[t + 2];
        EXPECT_EQ(m.colors[last], m.colors[was]) << "triangle " << t / 3 << " changed colour";
        EXPECT_EQ(m.normals[last], m.normals[was]) << "triangle " << t / 3 << " changed its light";
        for (size_t c = 0; c < 3; ++c) {
            const uint32_t before = m.indices[t + (c + turn) % 3], now = flat[t + c];
            EXPECT_EQ(m.vertices[now], m.vertices[before]);
            EXPECT_EQ(m.poses[0][now], m.poses[0][before]) << "a corner moved to a vertex of another pose";
            used[now] = true;
        }
        if (std::find(lastCorners.begin(), lastCorners.end(), last) == lastCorners.end())
            lastCorners.push_back(last);
    }
    // Each of the six faces gives its values from one vertex; the rest share the 12 places
    // (8 corners, 4 of them raised apart in the pose).
    EXPECT_EQ(lastCorners.size(), 6u);
    int shaded = 0;
    for (bool u : used) shaded += u ? 1 : 0;
    EXPECT_LE(shaded, 12 + 6);
    EXPECT_LT(shaded, m.VertexCount());
    // A corner that needs no values of its own uses a face's vertex at its place when there is
    // one, which is shaded anyway: no place is shaded twice for a corner.
    auto samePlace = [&](uint32_t a, uint32_t b) {
        return m.vertices[a] == m.vertices[b] && m.poses[0][a] == m.poses[0][b];
    };
    for (uint32_t v = 0; v < used.size(); ++v) {
        if (!used[v] || std::find(lastCorners.begin(), lastCorners.end(), v) != lastCorners.end()) continue;
        for (uint32_t face : lastCorners)
            EXPECT_FALSE(samePlace(v, face)) << "vertex " << v << " is shaded beside face vertex " << face;
    }
}

TEST(Mat4, InverseUndoesANodeTransform) {
    const auto m = engine::Mat4::TRS({1, 2, 3}, engine::Quat::Euler(20, 40, 60), {2, 3, 0.5f});
    const Vec3 p{0.3f, -4, 7};
    const Vec3 back = m.Inverse().MultiplyPoint(m.MultiplyPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
    EXPECT_NEAR(back.z, p.z, 1e-4f);
}

}  // namespace
