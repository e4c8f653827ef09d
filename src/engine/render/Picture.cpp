/*
 * Draws small model pictures many at a time, as square cells on one render target, and turns each
 * into its own texture. RenderPictures lays the requests out in a grid, has Frame work out the
 * view of each, draws the parts and reads the whole target back in one go. Cut then lifts out each
 * cell and HalveSize averages it down to the wanted size. The backend is taken through
 * BeginPicture, then area, view and draws for each cell, then EndPicture, which yields the pixels.
 */
#include "engine/render/Picture.h"

#include <algorithm>
#include <cfloat>

#include "engine/render/RenderSystem.h"

namespace engine {

// An odd last row or column is dropped, so a width of 5 gives 2, while a side of 1 stays 1.
Texture HalveSize(const Texture& picture, const std::string& name) {
    const int w = std::max(1, picture.Width() / 2), h = std::max(1, picture.Height() / 2);
    Texture out(w, h, name);
    const std::vector<uint8_t>& in = picture.Pixels();
    std::vector<uint8_t>& px = out.Pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned rgb[3] = {0, 0, 0}, alpha = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    // The clamp matters for a side of 1, where the second sample would lie past
                    // the edge.
                    const int sx = std::min(2 * x + dx, picture.Width() - 1);
                    const int sy = std::min(2 * y + dy, picture.Height() - 1);
                    const uint8_t* p = &in[(static_cast<size_t>(sy) * static_cast<size_t>(picture.Width()) +
                                            static_cast<size_t>(sx)) *
                                           4];
                    // Weighting by alpha keeps the colour of clear pixels out of the edges: one
                    // opaque pixel with red 255 beside three clear ones gives red 65025 / 255 =
                    // 255 and alpha 255 / 4 = 63.
                    for (int c = 0; c < 3; ++c) rgb[c] += p[c] * p[3];
                    alpha += p[3];
                }
            uint8_t* o = &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            for (int c = 0; c < 3; ++c) o[c] = alpha ? static_cast<uint8_t>(rgb[c] / alpha) : 0;
            o[3] = static_cast<uint8_t>(alpha / 4);
        }
    out.MarkChanged();
    return out;
}

namespace {

constexpr int kSamples = 2;  // drawn at twice the size, then halved
// Pictures drawn side by side on one target, read back at once: every read waits for the
// drawing before it, so one read for many pictures is much cheaper than one each. The target
// stays within what every GLES 3 device can make (2048).
constexpr int kMaxTargetSide = 2048;

// The view that frames the parts; false when there is nothing to frame.
bool Frame(const std::vector<PicturePart>& parts, const PictureView& view, ViewState& state) {
    // Rotation alone is enough: the camera has no position, and the box passed to Ortho below is
    // placed around the models instead.
    const Mat4 viewMatrix = Mat4::Rotate(view.rotation).Inverse();
    Vec3 lo{FLT_MAX, FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX, -FLT_MAX};
    float bottom = FLT_MAX, top = -FLT_MAX;
    for (const PicturePart& part : parts) {
        if (!part.mesh || !part.material) continue;
        for (const Vec3& v : part.mesh->vertices) {
            const float worldY = part.world.MultiplyPoint(v).y;
            bottom = std::min(bottom, worldY), top = std::max(top, worldY);
        }
    }
    // Measured in world height, so the cut stays level however the camera is tilted. Heights from
    // 0 to 2 with frameFrom 0.75 cut at 1.5.
    const float cut = bottom + (top - bottom) * view.frameFrom;
    for (const PicturePart& part : parts) {
        if (!part.mesh || !part.material) continue;
        for (const Vec3& v : part.mesh->vertices) {
            const Vec3 world = part.world.MultiplyPoint(v);
            const Vec3 p = viewMatrix.MultiplyPoint(world);
            // Depth counts the vertices below the cut too, or the near and far planes could slice
            // through parts that still reach into the square.
            lo.z = std::min(lo.z, p.z), hi.z = std::max(hi.z, p.z);
            if (world.y < cut) continue;
            lo.x = std::min(lo.x, p.x), lo.y = std::min(lo.y, p.y);
            hi.x = std::max(hi.x, p.x), hi.y = std::max(hi.y, p.y);
        }
    }
    // Still at the starting values: no part had both mesh and material, or no vertex was counted.
    if (lo.x > hi.x) return false;
    // An extent of 1.8 with fill 0.9 gives half = 1, a square of side 2. The lower limits keep a
    // flat or single-point model and a zero fill from giving an empty or endless box.
    const float half = std::max({hi.x - lo.x, hi.y - lo.y, 1e-3f}) * 0.5f / std::max(view.fill, 0.05f);
    const float cx = (lo.x + hi.x) * 0.5f, cy = (lo.y + hi.y) * 0.5f;
    state.viewProjection =
        Mat4::Ortho(cx - half, cx + half, cy - half, cy + half, lo.z - 1, hi.z + 1) * viewMatrix;
    state.lightDirection = RenderSystem::LightDirection();
    return true;
}

// The cell's pixels of the target.
Texture Cut(const Texture& target, int x, int y, int side) {
    Texture cell(side, side);
    for (int row = 0; row < side; ++row)
        std::copy_n(&target.Pixels()[(static_cast<size_t>(y + row) * static_cast<size_t>(target.Width()) +
                                      static_cast<size_t>(x)) *
                                     4],
                    static_cast<size_t>(side) * 4,
                    &cell.Pixels()[static_cast<size_t>(row) * static_cast<size_t>(side) * 4]);
    return cell;
}

}  // namespace

std::vector<std::shared_ptr<Texture>> RenderPictures(RenderBackend& backend,
                                                     const std::vector<PictureRequest>& requests, int size) {
    std::vector<std::shared_ptr<Texture>> out(requests.size());
    const int side = kSamples * size;
    // The entries are still null here, which is how callers learn that no picture was made.
    if (size <= 0 || side > kMaxTargetSide) return out;
    // A size of 100 makes cells of 200 pixels, so 10 to a row and up to 100 on a target.
    const int perRow = kMaxTargetSide / side;
    for (size_t first = 0; first < requests.size();) {
        // A target for as many of the rest as fit, in rows of perRow.
        const size_t count = std::min(requests.size() - first, static_cast<size_t>(perRow * perRow));
        const int cols = static_cast<int>(std::min(count, static_cast<size_t>(perRow)));
        const int rows =
            static_cast<int>((count + static_cast<size_t>(cols) - 1) / static_cast<size_t>(cols));
        // Returning here keeps the pictures finished on earlier targets; the rest stay null.
        if (!backend.BeginPicture(cols * side, rows * side)) return out;
        std::vector<bool> drawn(count, false);
        for (size_t i = 0; i < count; ++i) {
            const PictureRequest& request = requests[first + i];
            ViewState state;
            if (!Frame(request.parts, request.view, state)) continue;
            const int cell = static_cast<int>(i);
            backend.SetPictureArea((cell % cols) * side, (cell / cols) * side, side, side);
            backend.SetView(state);
            for (const PicturePart& part : request.parts) {
                if (!part.mesh || !part.material) continue;
                const InstanceData d = PackInstance(part.world, *part.material);
                backend.DrawInstanced(*part.mesh, *part.material, nullptr, &d, 1);
            }
            drawn[i] = true;
        }
        Texture target(1, 1);
        // Cut copies without bounds checks, so a target smaller than the grid must be turned away
        // first.
        if (!backend.EndPicture(target) || target.Width() < cols * side || target.Height() < rows * side)
            return out;
        for (size_t i = 0; i < count; ++i) {
            if (!drawn[i]) continue;
            const int cell = static_cast<int>(i);
            const Texture big = Cut(target, (cell % cols) * side, (cell / cols) * side, side);
            out[first + i] = std::make_shared<Texture>(HalveSize(big, requests[first + i].name));
        }
        first += count;
    }
    return out;
}

std::shared_ptr<Texture> RenderPicture(RenderBackend& backend, const std::vector<PicturePart>& parts,
                                       const PictureView& view, int size, const std::string& name) {
    return RenderPictures(backend, {{parts, view, name}}, size).front();
}

}  // namespace engine
