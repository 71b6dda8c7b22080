#pragma once

#include "engine/math/Color.h"
#include "engine/render/ClipRect.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// What the renderer needs of a drawing device. Vertices arrive in pixels of the current target
// with y up; the back end turns them into its own convention.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // The size of the frame in pixels (high-DPI screens give more pixels than window points).
    virtual int OutputWidth() const = 0;
    virtual int OutputHeight() const = 0;

    // Empty target: the frame.
    virtual void SetTarget(const std::shared_ptr<RenderTexture>& target) = 0;
    virtual void Clear(Color color) = 0;
    // Limits the following draws to a rectangle of the target; empty: the whole target.
    virtual void SetClip(const std::optional<ClipRect>& clip) = 0;
    // Alpha-blended triangles, textured when a texture is given.
    virtual void DrawTriangles(const std::shared_ptr<Texture>& texture, const std::vector<Vertex>& vertices,
                               const std::vector<int>& indices) = 0;
    // The pixels of the current target.
    virtual Image ReadPixels() = 0;
    virtual void Present() = 0;
    // Sets the device drawing what it was given so far: a pass is done.
    virtual void Flush() {}
    virtual std::string DeviceName() const = 0;
    // Whether textures of this blending draw as asked (straight alpha always does).
    virtual bool Supports(Texture::Blending blending) const {
        return blending == Texture::Blending::Straight;
    }
};

} // namespace Engine
