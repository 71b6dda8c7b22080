/*
 * Breaks styled characters into lines and gives each glyph a whole-pixel pen position inside a
 * rectangle. Place does the work for one scale: it fills pending lines with pens counted from the
 * line's start, stacks the baselines from 0 downwards, and only then shifts everything into the
 * rectangle, because vertical alignment needs the total height. Build calls Place once, or
 * repeatedly to search for the best-fit size, guided by the fits flag. Measure runs the same code
 * and keeps only the size.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/RichText.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Rounds to the nearest whole pixel but never below 1, so 15.5 gives 16 and 0.2 gives 1.
int PixelSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

// These are the places where a line may break. A no-break space is not among them, so it holds its
// neighbours together.
bool IsSpace(char32_t code) { return code == U' ' || code == U'\t' || code == 0x3000; }

// A line being filled. Pens are unrounded and relative to the line's left edge; x is where the
// next glyph starts, before kerning.
struct Pending {
    std::vector<TextLayout::Glyph> glyphs;
    float x = 0.0f;
};

// Kerning applies only between neighbours of equal pixel size. A tab is stored as a space with
// four times the space's advance, so later steps see just a wide space.
void AddGlyph(FontMetrics& font, Pending& line, const RichText::Char& c) {
    const int px = PixelSize(c.size);
    const bool space = c.code == U'\t';
    float kerning = 0.0f;
    if (!line.glyphs.empty() && line.glyphs.back().pixelSize == px) {
        kerning = font.Kerning(line.glyphs.back().code, c.code, px);
    }
    const char32_t code = space ? U' ' : c.code;
    const float advance = font.Advance(code, px) * (space ? 4.0f : 1.0f);
    line.x += kerning;
    line.glyphs.push_back({code, px, {line.x, 0.0f}, advance, c.color, 0});
    line.x += advance;
}

float ContentWidth(const Pending& line) {
    for (auto it = line.glyphs.rbegin(); it != line.glyphs.rend(); ++it) {
        if (!IsSpace(it->code)) {
            return it->pen.x + it->advance;
        }
    }
    return 0.0f;
}

} // namespace

TextLayout TextLayout::Place(FontMetrics& font, std::string_view text, const TextSettings& settings, float scale,
                             Vector2 rectMin, Vector2 rectSize) {
    TextLayout layout;
    layout.fontSize = settings.fontSize * scale;
    std::vector<RichText::Char> chars = RichText::Parse(text, settings.fontSize, settings.color, settings.richText, settings.tagScale);
    // Scaling after the parse keeps tagged sizes in proportion: at scale 0.5, a base of 20 and a
    // tag of 40 become 10 and 20.
    for (RichText::Char& c : chars) {
        c.size *= scale;
    }
    const bool wrap = settings.wrap && rectSize.x > 0.0f;
    std::vector<Pending> lines(1);
    // The least pixel size that sets each line's height, which gives a line without glyphs its
    // height too.
    std::vector<int> lineSizes{PixelSize(layout.fontSize)};
    for (const RichText::Char& c : chars) {
        if (c.code == U'\n') {
            lines.emplace_back();
            lineSizes.push_back(PixelSize(c.size));
            continue;
        }
        Pending& line = lines.back();
        AddGlyph(font, line, c);
        const TextLayout::Glyph& added = line.glyphs.back();
        // Spaces may hang over the edge, since they don't count towards the width. A glyph alone
        // on its line stays however narrow the rectangle is, as moving it would only leave an
        // empty line behind.
        if (!wrap || IsSpace(added.code) || added.pen.x + added.advance <= rectSize.x + 0.01f || line.glyphs.size() == 1) {
            continue;
        }
        // Over the edge: carry the word begun after the last space to a new line, or, when the
        // word alone is too wide, break it here.
        std::size_t start = line.glyphs.size() - 1;
        while (start > 0 && !IsSpace(line.glyphs[start - 1].code)) {
            --start;
        }
        if (start == 0) {
            start = line.glyphs.size() - 1;
            layout.fits = false;
        }
        // The glyphs are copied out and the old line is cut before lines grows, because
        // emplace_back may move the lines and leave the references line and added dangling.
        std::vector<TextLayout::Glyph> carried(line.glyphs.begin() + static_cast<std::ptrdiff_t>(start), line.glyphs.end());
        line.glyphs.resize(start);
        lines.emplace_back();
        lineSizes.push_back(lineSizes.back());
        for (const TextLayout::Glyph& g : carried) {
            // Adding the glyphs again restarts their pens at 0 and drops the kerning against the
            // space left behind.
            AddGlyph(font, lines.back(), {g.code, static_cast<float>(g.pixelSize), g.color});
        }
    }

    const float factor = settings.horizontal == TextSettings::Horizontal::Left     ? 0.0f
                         : settings.horizontal == TextSettings::Horizontal::Center ? 0.5f
                                                                                   : 1.0f;
    float total = 0.0f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Line line;
        int largest = lineSizes[i];
        for (const TextLayout::Glyph& g : lines[i].glyphs) {
            largest = std::max(largest, g.pixelSize);
        }
        line.ascent = font.Ascent(largest);
        line.descent = font.Descent(largest);
        line.width = ContentWidth(lines[i]);
        if (i == 0) {
            total = line.ascent;
            line.baseline = 0.0f;
        } else {
            const Line& previous = layout.lines.back();
            // Descent is negative below the baseline, hence the minus sign. With ascent 20,
            // descent -5, gap 2 and spacing 1 the step is 27, and two such lines total 20 + 27 + 5
            // = 52.
            const float step = (-previous.descent + font.LineGap(largest) + line.ascent) * settings.lineSpacing;
            line.baseline = previous.baseline - step;
            total += step;
        }
        line.left = std::round(rectMin.x + (rectSize.x - line.width) * factor);
        layout.lines.push_back(line);
        layout.size.x = std::max(layout.size.x, line.width);
    }
    total += -layout.lines.back().descent;
    layout.size.y = total;
    // A side of 0 or less sets no limit, and half a pixel of overhang is tolerated.
    layout.fits = layout.fits && (rectSize.x <= 0.0f || layout.size.x <= rectSize.x + 0.5f) &&
                  (rectSize.y <= 0.0f || total <= rectSize.y + 0.5f);

    const float top = rectMin.y + rectSize.y;
    // Negative when the text is too tall: Middle then overflows equally at both ends, Bottom at
    // the top. For a height of 100 and a total of 52, Middle drops the text by 24.
    const float spare = rectSize.y - total;
    const float drop = settings.vertical == TextSettings::Vertical::Top      ? 0.0f
                       : settings.vertical == TextSettings::Vertical::Middle ? spare * 0.5f
                                                                             : spare;
    const float firstBaseline = std::round(top - drop - layout.lines.front().ascent);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Line& line = layout.lines[i];
        line.baseline = std::round(firstBaseline + line.baseline);
        for (TextLayout::Glyph g : lines[i].glyphs) {
            g.pen = {std::round(line.left + g.pen.x), line.baseline};
            g.line = static_cast<int>(i);
            layout.glyphs.push_back(g);
        }
    }
    return layout;
}

TextLayout TextLayout::Build(FontMetrics& font, std::string_view text, const TextSettings& settings, Vector2 rectMin,
                             Vector2 rectSize) {
    // The search divides by fontSize, so a size of 0 or less has to take the plain path.
    if (!settings.autoSize || settings.fontSize <= 0.0f) {
        return Place(font, text, settings, 1.0f, rectMin, rectSize);
    }
    // Whole pixel sizes from min to max; the largest that fits wins, the smallest if none does.
    int low = PixelSize(settings.minFontSize);
    int high = std::max(low, PixelSize(settings.maxFontSize));
    TextLayout best = Place(font, text, settings, static_cast<float>(low) / settings.fontSize, rectMin, rectSize);
    if (!best.fits) {
        return best;
    }
    ++low;
    // Binary search in which best always holds the largest size that has fitted so far. It relies
    // on smaller sizes fitting whenever a larger one does. From 10 to 72, 10 is tried first, then
    // 41, then 25 or 57.
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        TextLayout trial = Place(font, text, settings, static_cast<float>(middle) / settings.fontSize, rectMin, rectSize);
        if (trial.fits) {
            best = std::move(trial);
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return best;
}

Vector2 TextLayout::Measure(FontMetrics& font, std::string_view text, const TextSettings& settings, float maxWidth) {
    TextSettings plain = settings;
    plain.autoSize = false;
    plain.wrap = settings.wrap && maxWidth > 0.0f;
    // The height of 0 means no limit, and calling Place directly bypasses the best-fit search.
    return Place(font, text, plain, 1.0f, {}, {maxWidth, 0.0f}).size;
}

} // namespace Engine
