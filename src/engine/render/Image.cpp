/*
 * Holds pixels as four bytes each and saves them as PNG. At and Set take y from the bottom while
 * storage starts with the top row; Offset does the flip for both, after they have checked the
 * range it relies on.
 */
#include "engine/render/Image.h"

#include "engine/core/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace Engine {

// Negative sizes become 0, giving an empty picture.
Image::Image(int w, int h, Color fill) : width(w > 0 ? w : 0), height(h > 0 ? h : 0) {
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = Color::ToByte(fill.r);
        pixels[i + 1] = Color::ToByte(fill.g);
        pixels[i + 2] = Color::ToByte(fill.b);
        pixels[i + 3] = Color::ToByte(fill.a);
    }
}

std::size_t Image::Offset(int x, int y) const {
    // In a picture 10 wide and 4 high, (2, 0) lies in stored row 3, at byte (3 * 10 + 2) * 4 =
    // 128.
    const int row = height - 1 - y;
    return (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
}

Color Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return Color::Clear();
    }
    const std::size_t o = Offset(x, y);
    return {pixels[o] / 255.0f, pixels[o + 1] / 255.0f, pixels[o + 2] / 255.0f, pixels[o + 3] / 255.0f};
}

void Image::Set(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    const std::size_t o = Offset(x, y);
    pixels[o] = Color::ToByte(color.r);
    pixels[o + 1] = Color::ToByte(color.g);
    pixels[o + 2] = Color::ToByte(color.b);
    pixels[o + 3] = Color::ToByte(color.a);
}

bool Image::WritePng(const std::string& path) const {
    if (Empty()) {
        Log::Error("Cannot write an empty picture to " + path);
        return false;
    }
    // Rows are packed width * 4 bytes apart and already run from the top, as the PNG writer
    // expects; it returns 0 on failure.
    if (stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        Log::Error("Cannot write the picture " + path);
        return false;
    }
    return true;
}

} // namespace Engine
