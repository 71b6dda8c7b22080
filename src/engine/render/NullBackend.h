#pragma once

#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <vector>

namespace Engine {

// A back end that draws nothing and remembers every call, for tests of what is submitted.
class NullBackend : public RenderBackend {
public:
    struct Batch {
        std::uint64_t textureId = 0; // 0: untextured
        std::uint64_t targetId = 0;  // 0: the frame
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        std::optional<ClipRect> clip;
    };

    NullBackend(int width = 1280, int height = 720) : width(width), height(height) {}

    int OutputWidth() const override { return width; }
    int OutputHeight() const override { return height; }
    void SetTarget(const std::shared_ptr<RenderTexture>& target) override { targetId = target ? target->Id() : 0; }
    void Clear(Color color) override { clears.push_back(color); }
    void SetClip(const std::optional<ClipRect>& rect) override { clip = rect; }
    void DrawTriangles(const std::shared_ptr<Texture>& texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices) override {
        ++drawCalls;
        triangles += static_cast<int>(indices.size() / 3);
        if (record) {
            batches.push_back({texture ? texture->Id() : 0, targetId, vertices, indices, clip});
        }
    }
    Image ReadPixels() override { return Image(width, height); }
    void Present() override { ++presented; }
    std::string DeviceName() const override { return "null"; }
    bool Supports(Texture::Blending blending) const override {
        return blending == Texture::Blending::Straight || allBlendings;
    }

    void Resize(int w, int h) {
        width = w;
        height = h;
    }

    // Off: only counts (for benchmarks, where keeping every batch would measure the copying).
    bool record = true;
    // Off: behaves like a device that draws straight alpha only.
    bool allBlendings = true;
    std::vector<Batch> batches;
    int drawCalls = 0;
    int triangles = 0;
    std::vector<Color> clears;
    int presented = 0;

private:
    int width;
    int height;
    std::uint64_t targetId = 0;
    std::optional<ClipRect> clip;
};

} // namespace Engine
