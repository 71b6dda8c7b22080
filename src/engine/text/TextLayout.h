#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/text/FontMetrics.h"
#include "engine/text/TextSettings.h"

#include <string_view>
#include <vector>

namespace Engine {

// Where each character of a text goes in a rectangle (pixels, origin bottom-left, y up):
// tags applied, lines broken at explicit breaks and, when wrapping, between words (inside a
// word only when it is wider than the rectangle), aligned, and at the best-fit size if asked.
class TextLayout {
public:
    struct Glyph {
        char32_t code = 0;
        int pixelSize = 0;
        Vector2 pen; // on the baseline, whole pixels
        float advance = 0.0f;
        Color color;
        int line = 0;
    };
    struct Line {
        float width = 0.0f; // without trailing spaces
        float ascent = 0.0f;
        float descent = 0.0f;
        float baseline = 0.0f;
        float left = 0.0f;
    };

    static TextLayout Build(FontMetrics& font, std::string_view text, const TextSettings& settings, Vector2 rectMin,
                            Vector2 rectSize);
    // The size the text takes: widest line and total height; wrapped at maxWidth when above 0.
    static Vector2 Measure(FontMetrics& font, std::string_view text, const TextSettings& settings, float maxWidth = 0.0f);

    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    Vector2 size;          // widest line, total height
    float fontSize = 0.0f; // the size used (differs from the settings after best fit)
    bool fits = true;      // no line wider than the rectangle, no overflow at the bottom, no word split

private:
    static TextLayout Place(FontMetrics& font, std::string_view text, const TextSettings& settings, float scale,
                            Vector2 rectMin, Vector2 rectSize);
};

} // namespace Engine
