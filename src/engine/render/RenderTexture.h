#pragma once

#include "engine/render/Texture.h"

namespace Engine {

// A texture a camera draws into; drawn afterwards like any texture. Its pixels exist only on
// the back end (read them back through the renderer).
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height) : Texture(width, height) {}

    static std::shared_ptr<RenderTexture> Create(int width, int height) {
        return std::make_shared<RenderTexture>(width, height);
    }

    bool IsRenderTarget() const override { return true; }
};

} // namespace Engine
