#pragma once
// A headless backend that makes pictures: it records each picture target, and for each picture
// drawn on one its area, its view and what it drew; the target it hands back is clear.
#include <vector>

#include "engine/render/NullRenderBackend.h"

class PictureBackend : public engine::NullRenderBackend {
public:
    struct Picture {
        int x = 0, y = 0, width = 0, height = 0;
        engine::ViewState view;
        std::vector<const engine::Mesh*> meshes;
    };
    struct Target {
        int width = 0, height = 0;
    };
    std::vector<Target> targets;
    std::vector<Picture> pictures;

    bool BeginPicture(int width, int height) override {
        targets.push_back({width, height});
        drawing_ = true;
        return true;
    }
    void SetPictureArea(int x, int y, int width, int height) override {
        pictures.push_back({x, y, width, height, {}, {}});
    }
    void SetView(const engine::ViewState& view) override {
        if (drawing_ && !pictures.empty())
            pictures.back().view = view;
        else
            NullRenderBackend::SetView(view);
    }
    void DrawInstanced(const engine::Mesh& mesh, const engine::Material& material,
                       const engine::Texture* texture, const engine::InstanceData* instances,
                       int count) override {
        if (drawing_ && !pictures.empty())
            pictures.back().meshes.push_back(&mesh);
        else
            NullRenderBackend::DrawInstanced(mesh, material, texture, instances, count);
    }
    bool EndPicture(engine::Texture& out) override {
        drawing_ = false;
        out = engine::Texture(targets.back().width, targets.back().height, "Picture");
        out.Fill(engine::Color::Clear());
        return true;
    }

private:
    bool drawing_ = false;
};
