#pragma once

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

#include <memory>
#include <vector>

namespace Content {

// The few pictures of the pond that are pixels rather than shapes, painted by formula: a soft
// ripple ring and glints of light in several cuts, white so a material's colour tints them.
class PondPictures {
public:
    static Engine::Image Ring(int size);
    // Rays 4, 6 or 8 by variant 0, 1, 2.
    static Engine::Image Glint(int size, int variant);

    // Made once and shared by every sprite that shows them.
    static const std::shared_ptr<Engine::Texture>& RingTexture();
    static const std::vector<std::shared_ptr<Engine::Texture>>& GlintTextures();
};

} // namespace Content
