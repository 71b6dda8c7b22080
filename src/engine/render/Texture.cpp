/*
 * Gives every texture an id from one shared counter starting at 1; replacing the pixels keeps the
 * id and raises the version.
 */
#include "engine/render/Texture.h"

namespace Engine {

// The image member is declared first, so it is already filled when width and height read it.
Texture::Texture(Image pixels) : image(std::move(pixels)), width(image.Width()), height(image.Height()), id(NextId()) {}

Texture::Texture(int w, int h) : width(w), height(h), id(NextId()) {}

void Texture::SetPixels(Image pixels) {
    image = std::move(pixels);
    width = image.Width();
    height = image.Height();
    ++version;
}

std::uint64_t Texture::NextId() {
    static std::uint64_t counter = 0;
    return ++counter;
}

} // namespace Engine
