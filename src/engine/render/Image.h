#pragma once

#include "engine/math/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// RGBA pixels, 8 bits a channel, rows stored from the top row down (as files store them).
// Pixel coordinates given to At are screen-style: origin bottom-left, y up.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = Color::Clear());

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return width == 0 || height == 0; }

    std::vector<std::uint8_t>& Pixels() { return pixels; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }

    Color At(int x, int y) const;
    void Set(int x, int y, Color color);

    // Writes a PNG file; false (with a log line) when the file cannot be written.
    bool WritePng(const std::string& path) const;

private:
    std::size_t Offset(int x, int y) const;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

} // namespace Engine
