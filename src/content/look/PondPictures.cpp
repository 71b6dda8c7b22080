/*
 * Paints small white images from a formula for their alpha and keeps them as shared textures. Ring
 * and Glint hand WhiteWithAlpha a function of u and v, which it calls for each pixel. The texture
 * getters paint on their first call and then return the same objects.
 */
#include "content/look/PondPictures.h"

#include <algorithm>
#include <cmath>

namespace Content {

namespace {

template <class Alpha>
Engine::Image WhiteWithAlpha(int size, Alpha alpha) {
    Engine::Image image(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Pixels are sampled at their centres, so the two halves mirror exactly: at size 128
            // column 0 gives (0.5 - 64) / 64 = -0.992 and column 127 gives 0.992.
            const float u = (static_cast<float>(x) + 0.5f - half) / half;
            const float v = (static_cast<float>(y) + 0.5f - half) / half;
            image.Set(x, y, Engine::Color(1.0f, 1.0f, 1.0f, std::clamp(alpha(u, v), 0.0f, 1.0f)));
        }
    }
    return image;
}

} // namespace

Engine::Image PondPictures::Ring(int size) {
    return WhiteWithAlpha(size, [](float u, float v) {
        const float r = std::sqrt(u * u + v * v);
        const float band = (r - 0.8f) / 0.07f;
        // A crisp crest with a faint trough inside it.
        return std::exp(-band * band) + 0.25f * std::exp(-((r - 0.62f) / 0.05f) * ((r - 0.62f) / 0.05f));
    });
}

Engine::Image PondPictures::Glint(int size, int variant) {
    const int rays = 4 + 2 * std::clamp(variant, 0, 2);
    return WhiteWithAlpha(size, [rays](float u, float v) {
        const float r = std::sqrt(u * u + v * v);
        const float a = std::atan2(v, u);
        // Under fabs the cosine peaks once per ray: 4 rays use cos(2a), which peaks every 90
        // degrees. The power of 24 narrows the peaks to thin arms.
        const float ray = std::pow(std::fabs(std::cos(a * static_cast<float>(rays) * 0.5f)), 24.0f);
        const float core = std::exp(-r * r / 0.02f);
        const float arms = ray * std::max(0.0f, 1.0f - r) * std::max(0.0f, 1.0f - r);
        return core + arms * 0.9f;
    });
}

const std::shared_ptr<Engine::Texture>& PondPictures::RingTexture() {
    static const std::shared_ptr<Engine::Texture> ring = Engine::Texture::Create(Ring(128));
    return ring;
}

const std::vector<std::shared_ptr<Engine::Texture>>& PondPictures::GlintTextures() {
    static const std::vector<std::shared_ptr<Engine::Texture>> glints{
        Engine::Texture::Create(Glint(64, 0)), Engine::Texture::Create(Glint(64, 1)), Engine::Texture::Create(Glint(64, 2))};
    return glints;
}

} // namespace Content
