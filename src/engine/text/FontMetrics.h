#pragma once

namespace Engine {

// What text layout needs to know of a font, at a size in whole pixels.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;

    virtual float Advance(char32_t code, int pixelSize) = 0;
    virtual float Kerning(char32_t left, char32_t right, int pixelSize) = 0;
    // Above the baseline (positive) and below it (negative).
    virtual float Ascent(int pixelSize) = 0;
    virtual float Descent(int pixelSize) = 0;
    virtual float LineGap(int pixelSize) = 0;
};

} // namespace Engine
