/*
 * Checks how text is wrapped, aligned, sized and measured, with font metrics simple enough to
 * predict results by hand. Build places glyphs in a rectangle given by its corner and size, with y
 * pointing up, and reports lines, glyph pens, the overall size and whether the text fitted. A
 * width of zero turns wrapping off. Measure is held to the same rules without a rectangle to place
 * the text in.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using Engine::TextLayout;
using Engine::TextSettings;
using Engine::Vector2;

// Every character half the size wide (spaces too), ascent 0.8, descent 0.2, no gap: layouts
// can be worked out by hand.
class MonoMetrics : public Engine::FontMetrics {
public:
    float Advance(char32_t, int px) override { return px * 0.5f; }
    float Kerning(char32_t, char32_t, int) override { return 0.0f; }
    float Ascent(int px) override { return px * 0.8f; }
    float Descent(int px) override { return px * -0.2f; }
    float LineGap(int) override { return 0.0f; }
};

// Rebuilds each line's text from the line index stored in its glyphs. Sizing the result from the
// layout's lines keeps empty ones. The cast to char limits it to ASCII text.
std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> lines(layout.lines.size());
    for (const auto& g : layout.glyphs) {
        lines[static_cast<std::size_t>(g.line)].push_back(static_cast<char>(g.code));
    }
    for (std::string& line : lines) {
        // Trailing spaces are dropped, so the expected texts need not say on which line the space
        // at a wrap ends up.
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
    }
    return lines;
}

TextSettings Size(float size) {
    TextSettings settings;
    settings.fontSize = size;
    return settings;
}

TEST(TextLayout, WrapsBetweenWordsAndBreaksOnlyWordsTooWide) {
    MonoMetrics font;
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
        bool fits;
    };
    // At size 20 a character is 10 pixels wide.
    const Case cases[] = {
        {"aaa bbb ccc", 65, {"aaa", "bbb", "ccc"}, true},
        {"aaa bbb ccc", 70, {"aaa bbb", "ccc"}, true},
        {"aaa bbb ccc", 0, {"aaa bbb ccc"}, true}, // no width: no wrapping
        {"one\ntwo three", 90, {"one", "two three"}, true},
        {"abcdefgh", 30, {"abc", "def", "gh"}, false},
        {"\n\nx", 100, {"", "", "x"}, true},
    };
    for (const Case& c : cases) {
        const TextLayout layout = TextLayout::Build(font, c.text, Size(20), {0, 0}, {c.width, 500});
        EXPECT_EQ(LineTexts(layout), c.lines) << c.text << " in " << c.width;
        EXPECT_EQ(layout.fits, c.fits) << c.text;
        for (const auto& line : layout.lines) {
            if (c.width > 0) {
                // "aaa bbb" fills its 70 pixels exactly, so a space after it must not count
                // towards the line's width.
                EXPECT_LE(line.width, c.width) << c.text;
            }
        }
    }
}

TEST(TextLayout, AlignsLinesInTheRectangle) {
    MonoMetrics font;
    struct Case {
        TextSettings::Horizontal horizontal;
        TextSettings::Vertical vertical;
        float firstLeft;  // "aa" is 20 wide, "bbbb" 40, in a rectangle from x 100, 80 wide
        float firstBaseline; // rectangle from y 50, 100 high; lines 20 apart, ascent 16
    };
    // The rectangle's top is at 150 and the text is 40 high. Middle leaves 30 above it and Bottom
    // puts its top at 90, for a baseline of 74. Centring "aa" in 80 leaves 30 on its left, giving
    // 130, and right alignment starts it at 180 - 20 = 160.
    const Case cases[] = {
        {TextSettings::Horizontal::Left, TextSettings::Vertical::Top, 100, 150 - 16},
        {TextSettings::Horizontal::Center, TextSettings::Vertical::Middle, 130, 150 - 30 - 16},
        {TextSettings::Horizontal::Right, TextSettings::Vertical::Bottom, 160, 50 + 40 - 16},
    };
    for (const Case& c : cases) {
        TextSettings settings = Size(20);
        settings.horizontal = c.horizontal;
        settings.vertical = c.vertical;
        const TextLayout layout = TextLayout::Build(font, "aa\nbbbb", settings, {100, 50}, {80, 100});
        ASSERT_EQ(layout.lines.size(), 2u);
        EXPECT_FLOAT_EQ(layout.glyphs.front().pen.x, c.firstLeft);
        EXPECT_FLOAT_EQ(layout.glyphs.front().pen.y, c.firstBaseline);
        EXPECT_FLOAT_EQ(layout.lines[1].baseline, c.firstBaseline - 20);
        // Each line aligns on its own: the right edges (or centres) agree.
        const float edge0 = layout.lines[0].left + layout.lines[0].width;
        const float edge1 = layout.lines[1].left + layout.lines[1].width;
        if (c.horizontal == TextSettings::Horizontal::Right) {
            EXPECT_FLOAT_EQ(edge0, 180);
            EXPECT_FLOAT_EQ(edge1, 180);
        }
        // The size is that of the text, the widest line by two line heights, whatever the
        // alignment.
        EXPECT_EQ(layout.size, (Vector2{40, 40}));
    }
}

TEST(TextLayout, SizeTagsChangeGlyphSizeAndLineHeight) {
    MonoMetrics font;
    const TextLayout layout = TextLayout::Build(font, "a<size=40>B</size>c\nd", Size(20), {0, 0}, {0, 200});
    // Tags and the line break produce no glyphs, leaving a, B, c and d.
    ASSERT_EQ(layout.glyphs.size(), 4u);
    EXPECT_EQ(layout.glyphs[1].pixelSize, 40);
    EXPECT_FLOAT_EQ(layout.glyphs[2].pen.x, 10 + 20); // after a 10-wide a and a 20-wide B
    // The first line is as tall as its tallest glyph: ascent 32, descent 8, then d's ascent 16.
    EXPECT_FLOAT_EQ(layout.glyphs[0].pen.y, 200 - 32);
    EXPECT_FLOAT_EQ(layout.glyphs[3].pen.y, 200 - 32 - 8 - 16);
    // The second line is back at size 20, so 20 is added to the 40 of the first.
    EXPECT_FLOAT_EQ(layout.size.y, 32 + 8 + 16 + 4);
}

TEST(TextLayout, BestFitPicksTheLargestSizeThatFits) {
    MonoMetrics font;
    TextSettings settings = Size(30);
    settings.autoSize = true;
    settings.minFontSize = 8;
    settings.maxFontSize = 60;
    const Vector2 rect{200, 60};
    const TextLayout layout = TextLayout::Build(font, "pond lily frog", settings, {0, 0}, rect);
    ASSERT_TRUE(layout.fits);
    EXPECT_TRUE(std::fabs(layout.fontSize - std::round(layout.fontSize)) < 1e-4f);
    // At 30, two lines fill the height of 60 exactly. At 31 two lines need 62, and a single line
    // of 14 characters needs 217 of the 200 available, so one step up must fail.
    TextSettings bigger = settings;
    bigger.autoSize = false;
    bigger.fontSize = layout.fontSize + 1;
    EXPECT_FALSE(TextLayout::Build(font, "pond lily frog", bigger, {0, 0}, rect).fits);
    EXPECT_LE(layout.size.y, rect.y);
    // Nothing fits: the smallest size is used and reported as not fitting.
    const TextLayout tiny = TextLayout::Build(font, "pond lily frog", settings, {0, 0}, {30, 5});
    // Even a single line at the minimum of 8 is taller than the 5 available.
    EXPECT_FALSE(tiny.fits);
    EXPECT_FLOAT_EQ(tiny.fontSize, 8);
}

TEST(TextLayout, MeasureMatchesTheLaidOutSize) {
    MonoMetrics font;
    EXPECT_EQ(TextLayout::Measure(font, "abc de", Size(20)), (Vector2{60, 20}));
    // "abc de" needs 60, so at 45 it wraps to "abc" over "de": the wider line is 30 and two lines
    // make 40.
    EXPECT_EQ(TextLayout::Measure(font, "abc de", Size(20), 45), (Vector2{30, 40}));
    // Empty text still has the height of one line.
    EXPECT_EQ(TextLayout::Measure(font, "", Size(20)), (Vector2{0, 20}));
}

} // namespace
