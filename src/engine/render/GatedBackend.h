#pragma once

#include "engine/render/RenderBackend.h"

namespace Engine {

// Passes drawing on to a device while open and drops it while shut, so a frame's draw list is
// built as usual (the scene code runs the same) without paying for its pixels. Sizes, reading
// back and presenting always reach the device.
class GatedBackend : public RenderBackend {
public:
    explicit GatedBackend(RenderBackend& device) : device(device) {}

    bool open = true;
    // Draw calls dropped while shut, so a caller can tell a frame was built but not drawn.
    int dropped = 0;

    RenderBackend& Device() { return device; }

    int OutputWidth() const override { return device.OutputWidth(); }
    int OutputHeight() const override { return device.OutputHeight(); }
    void SetTarget(const std::shared_ptr<RenderTexture>& target) override {
        if (open) {
            device.SetTarget(target);
        }
    }
    void Clear(Color color) override {
        if (open) {
            device.Clear(color);
        }
    }
    void SetClip(const std::optional<ClipRect>& clip) override {
        if (open) {
            device.SetClip(clip);
        }
    }
    void DrawTriangles(const std::shared_ptr<Texture>& texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices) override {
        if (!open) {
            ++dropped;
            return;
        }
        device.DrawTriangles(texture, vertices, indices);
    }
    Image ReadPixels() override { return device.ReadPixels(); }
    void Present() override { device.Present(); }
    void Flush() override {
        if (open) {
            device.Flush();
        }
    }
    std::string DeviceName() const override { return device.DeviceName(); }
    bool Supports(Texture::Blending blending) const override { return device.Supports(blending); }

private:
    RenderBackend& device;
};

} // namespace Engine
