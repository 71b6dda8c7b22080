#pragma once

#include "engine/render/RenderBackend.h"

#include <vector>

// A drawing device in memory: rasterises the renderer's untextured triangles on the CPU with
// straight-alpha blending over a transparent picture. The build draws the game's icon with it,
// so no window, GL driver or display is needed to make the pictures a desktop shows.
class SoftwareCanvas final : public Engine::RenderBackend {
public:
    SoftwareCanvas(int width, int height);

    int OutputWidth() const override { return width; }
    int OutputHeight() const override { return height; }
    void SetTarget(const std::shared_ptr<Engine::RenderTexture>& target) override;
    void Clear(Engine::Color color) override;
    void SetClip(const std::optional<Engine::ClipRect>& clip) override { this->clip = clip; }
    // Textured triangles are skipped: pictures made of shapes carry no textures.
    void DrawTriangles(const std::shared_ptr<Engine::Texture>& texture, const std::vector<Engine::Vertex>& vertices,
                       const std::vector<int>& indices) override;
    Engine::Image ReadPixels() override;
    void Present() override {}
    std::string DeviceName() const override { return "software"; }

    int SkippedTriangles() const { return skipped; }

private:
    // Premultiplied colour, so blending over transparency keeps edges free of dark fringes.
    struct Pixel {
        float r = 0.0f;
        float g = 0.0f;
        float b = 0.0f;
        float a = 0.0f;
    };

    void Triangle(const Engine::Vertex& a, const Engine::Vertex& b, const Engine::Vertex& c);
    void Blend(int x, int y, const Engine::Color& color);

    int width;
    int height;
    std::vector<Pixel> pixels;
    std::optional<Engine::ClipRect> clip;
    int skipped = 0;
};
