#pragma once
// A headless backend that makes pictures: it records what each picture would have drawn and with
// which view, and hands back a picture of the asked size, clear but for an opaque middle pixel.
#include <vector>

#include "engine/render/NullRenderBackend.h"

class PictureBackend : public engine::NullRenderBackend {
public:
    struct Picture {
        int width = 0, height = 0;
        engine::ViewState view;
        std::vector<const engine::Mesh*> meshes;
    };
    std::vector<Picture> pictures;

    bool BeginPicture(int width, int height) override {
        pictures.push_back({width, height, {}, {}});
        drawing_ = true;
        return true;
    }
    void SetView(const engine::ViewState& view) override {
        if (drawing_)
            pictures.back().view = view;
        else
            NullRenderBackend::SetView(view);
    }
    void DrawInstanced(const engine::Mesh& mesh, const engine::Material& material,
                       const engine::Texture* texture, const engine::InstanceData* instances,
                       int count) override {
        if (drawing_)
            pictures.back().meshes.push_back(&mesh);
        else
            NullRenderBackend::DrawInstanced(mesh, material, texture, instances, count);
    }
    bool EndPicture(engine::Texture& out) override {
        drawing_ = false;
        out = engine::Texture(pictures.back().width, pictures.back().height, "Picture");
        out.Fill(engine::Color::Clear());
        out.SetPixel(out.Width() / 2, out.Height() / 2, engine::Color::White());
        return true;
    }

private:
    bool drawing_ = false;
};
