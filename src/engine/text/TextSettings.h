#pragma once

#include "engine/math/Color.h"

namespace Engine {

// How a text is set: size in pixels, colour, alignment in its rectangle, wrapping, best fit,
// outline and a vertical colour gradient (each glyph runs from top to bottom colour).
struct TextSettings {
    enum class Horizontal { Left, Center, Right };
    enum class Vertical { Top, Middle, Bottom };

    float fontSize = 32.0f;
    Color color = Color::White();
    Horizontal horizontal = Horizontal::Left;
    Vertical vertical = Vertical::Top;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1.0f; // times the font's own line height
    float tagScale = 1.0f;    // pixels per unit of a <size=NN> tag

    // Best fit: the largest size from min to max at which the text fits its rectangle.
    bool autoSize = false;
    float minFontSize = 10.0f;
    float maxFontSize = 72.0f;

    Color outlineColor = Color::Black();
    float outlineWidth = 0.0f; // pixels

    bool gradient = false;
    Color gradientTop = Color::White();
    Color gradientBottom = Color::White();
};

} // namespace Engine
