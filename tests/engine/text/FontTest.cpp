/*
 * Checks the path from font files to drawn quads. A library supplies a font for each style, the
 * font rasterises a glyph for a code, pixel size and outline width, and the glyph's record names
 * an atlas page and a uv rectangle on it. The text renderer turns such glyphs into quads, which
 * the null backend keeps as batches for inspection. Pages can be replaced by taller ones as glyphs
 * are added, so a record's page and uv values must be read together. The tests need real fonts
 * installed, except the one that points the library at an empty directory.
 */
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/Utf8.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Engine::FontLibrary;

// Every letter the interface needs in English, Dutch, French, German and Spanish.
const char* const Letters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,:;!?'\"()-+/%&@#*"
    "ÄÖÜäöüßẞ ÀÂÆÇÈÉÊËÎÏÔŒÙÛÜŸàâæçèéêëîïôœùûüÿ ÁÉÍÑÓÚÜáéíñóúü¿¡ «»‹›„“”‘’–—…€·°";

TEST(Fonts, DisplayAndBodyFacesCoverTheFiveLanguages) {
    FontLibrary library;
    for (auto style : {FontLibrary::Style::Display, FontLibrary::Style::Body}) {
        auto font = library.Get(style);
        ASSERT_FALSE(font->Empty()) << "install fonts-comfortaa and fonts-dejavu-core";
        // The spaces in the list merely separate groups of letters, so they pass without a glyph.
        for (char32_t code : Engine::Utf8::Decode(Letters)) {
            EXPECT_TRUE(code == U' ' || font->HasGlyph(code)) << "U+" << std::hex << static_cast<int>(code);
        }
    }
    // Coverage alone does not tell which face supplied a letter, so this pins the face that comes
    // first.
    EXPECT_NE(library.Get(FontLibrary::Style::Display)->Faces().front()->Path().find("Comfortaa-Bold"),
              std::string::npos);
}

// The alpha in a page on the left stem of an H placed at uvMin (y down from the top).
float StemInk(const Engine::Texture& page, Engine::Vector2 uvMin, int height) {
    const auto& pixels = page.Pixels();
    // One column in from the glyph's left edge, to land inside the stem and not on its border.
    const int x = static_cast<int>(uvMin.x * static_cast<float>(pixels.Width())) + 1;
    const int row = static_cast<int>(uvMin.y * static_cast<float>(pixels.Height())) + height / 2;
    // Pixel rows count from the bottom while v counts down from the top, so the row is flipped: on
    // a page 64 high, row 10 from the top is y 53.
    return pixels.At(x, pixels.Height() - 1 - row).a;
}

TEST(Fonts, GlyphsAreRasterisedAtTheSizeDrawnWithOutlinesGrown) {
    FontLibrary library;
    auto font = library.Get(FontLibrary::Style::Body);
    ASSERT_FALSE(font->Empty());
    // These pointers are still read after further glyphs have been requested, so the font must
    // keep its glyph records valid while it adds more.
    const auto* small = font->Glyph(U'H', 20, 0);
    const auto* large = font->Glyph(U'H', 80, 0);
    ASSERT_TRUE(small && large && small->page && large->page);
    // 80 over 20 gives a ratio of 4. The slack allows for heights being rounded to whole pixels.
    EXPECT_NEAR(static_cast<float>(large->height) / static_cast<float>(small->height), 4.0f, 0.3f);
    EXPECT_EQ(small->page, large->page) << "sizes share pages, so mixed sizes draw in one batch";
    EXPECT_NE(small->uvMin, large->uvMin);
    const auto* outlined = font->Glyph(U'H', 20, 3);
    // An outline of 3 adds 3 pixels on both the left and the right, hence 6 in width, and the
    // offset moves 3 left so that the letter itself stays in place.
    EXPECT_EQ(outlined->width, small->width + 6);
    EXPECT_EQ(outlined->offsetX, small->offsetX - 3);
    // The H's left stem is solid ink in the atlas.
    EXPECT_GT(StemInk(*small->page, small->uvMin, small->height), 0.9f);
}

TEST(Fonts, APageIsAsTallAsItsRowsAndGrowsWithoutLosingWhatWasBuiltOnIt) {
    FontLibrary library;
    auto font = library.Get(FontLibrary::Style::Body);
    ASSERT_FALSE(font->Empty());
    const auto* first = font->Glyph(U'H', 24, 0);
    ASSERT_TRUE(first && first->page);
    // A shared pointer and a copy of the uv, because first is updated when the page grows. Holding
    // the old texture here keeps it alive, as text built earlier would.
    const std::shared_ptr<Engine::Texture> strip = first->page;
    const Engine::Vector2 stripUv = first->uvMin;
    EXPECT_EQ(strip->Width(), Engine::GlyphAtlas::PageSize);
    EXPECT_EQ(strip->Height(), Engine::GlyphAtlas::MinPageHeight) << "one short row needs only a strip";
    // Nineteen sizes of three letters make 57 glyphs, enough to outgrow the strip and still stay
    // on one page. The results are ignored, as only the filling matters.
    for (int size = 24; size <= 60; size += 2) {
        for (char32_t code : {U'W', U'g', U'q'}) {
            font->Glyph(code, size, 0);
        }
    }
    ASSERT_EQ(font->PageCount(), 1);
    EXPECT_GT(first->page->Height(), strip->Height()) << "the rows outgrew the strip";
    EXPECT_LT(first->page->Height(), Engine::GlyphAtlas::PageSize);
    // A uv is a fraction of the page's height, so new values belong to the new page and the saved
    // ones to the old strip. Mixing them would sample the wrong row.
    EXPECT_GT(StemInk(*first->page, first->uvMin, first->height), 0.9f) << "the glyph moved with its page";
    EXPECT_GT(StemInk(*strip, stripUv, first->height), 0.9f) << "text built before still draws from the old page";
}

TEST(Fonts, TextDrawsOutlineBeforeFillWithGradientTopToBottom) {
    FontLibrary library;
    auto font = library.Get(FontLibrary::Style::Display);
    ASSERT_FALSE(font->Empty());
    Engine::NullBackend backend(400, 200);
    Engine::Renderer renderer(backend);
    Engine::TextSettings settings;
    settings.fontSize = 40;
    settings.outlineWidth = 2;
    settings.outlineColor = Engine::Color::Black();
    settings.gradient = true;
    settings.gradientTop = Engine::Color::Hex(0xFFFF00);
    settings.gradientBottom = Engine::Color::Hex(0xFF0000);
    renderer.BeginScreen();
    const auto layout = Engine::TextRenderer::Draw(renderer, *font, "Ai é", settings, {0, 0}, {400, 200});
    renderer.End();
    ASSERT_EQ(backend.batches.size(), 1u) << "one size, one atlas page, one batch";
    const auto& vertices = backend.batches[0].vertices;
    const std::size_t glyphs = 3; // the space draws nothing
    // Four corners for each glyph, once for the outline and once for the fill: 3 * 4 * 2 = 24
    // vertices.
    ASSERT_EQ(vertices.size(), glyphs * 4 * 2);
    // The first 12 vertices are outlines. Drawn after the fill, a letter's outline would cover its
    // neighbour's face.
    for (std::size_t i = 0; i < glyphs * 4; ++i) {
        EXPECT_EQ(vertices[i].color, Engine::Color::Black()) << "outline quads come first";
    }
    // Steps one quad at a time through the fill half. Corner 0 is at the bottom and corner 2 at
    // the top, where y is larger.
    for (std::size_t i = glyphs * 4; i < vertices.size(); i += 4) {
        EXPECT_EQ(vertices[i].color, settings.gradientBottom); // bottom corners first
        EXPECT_EQ(vertices[i + 2].color, settings.gradientTop);
        EXPECT_GT(vertices[i + 2].position.y, vertices[i].position.y);
        // Whole-pixel corners keep glyphs crisp.
        EXPECT_EQ(vertices[i].position.x, std::round(vertices[i].position.x));
    }
    EXPECT_TRUE(layout.fits);
}

TEST(Fonts, UnknownFileIsNotFound) {
    FontLibrary library;
    EXPECT_EQ(library.Find("NoSuchFace-Regular.ttf"), "");
    // Keeps the check above from passing merely because nothing is ever found.
    EXPECT_FALSE(library.Find("DejaVuSans.ttf").empty());
}

TEST(Fonts, MissingFontsAreLoggedWithTheirPackageAndDrawNothing) {
    const auto empty = std::filesystem::temp_directory_path() / "brenvik_no_fonts_here";
    // Succeeds too when the directory is already there, for instance after a run that stopped
    // before removing it.
    std::filesystem::create_directories(empty);
    std::vector<std::string> errors;
    // The sink still receives lines while the log is muted, and the error count below relies on
    // that.
    Engine::Log::SetMuted(true);
    Engine::Log::SetSink([&](Engine::Log::Level level, std::string_view line) {
        // Other levels are skipped, so the exact count below covers errors alone.
        if (level == Engine::Log::Level::Error) {
            errors.emplace_back(line);
        }
    });
    FontLibrary library({empty.string()}, true);
    auto font = library.Get(FontLibrary::Style::Display);
    library.Get(FontLibrary::Style::Display); // asked again: no second message
    // The sink refers to the local errors vector, so it has to go before the test returns.
    // Resetting it here, ahead of the ASSERT, covers an early return as well.
    Engine::Log::SetSink({});
    Engine::Log::SetMuted(false);
    EXPECT_TRUE(font->Empty());
    ASSERT_EQ(errors.size(), 3u); // Comfortaa Bold, DejaVu Sans Bold, DejaVu Sans
    EXPECT_NE(errors[0].find("fonts-comfortaa"), std::string::npos) << errors[0];
    EXPECT_NE(errors[2].find("fonts-dejavu-core"), std::string::npos) << errors[2];
    Engine::TextSettings settings;
    EXPECT_EQ(Engine::TextLayout::Measure(*font, "Hallo", settings).x, 0.0f);
    Engine::NullBackend backend(100, 100);
    Engine::Renderer renderer(backend);
    renderer.BeginScreen();
    Engine::TextRenderer::Draw(renderer, *font, "Hallo", settings, {0, 0}, {100, 100});
    renderer.End();
    // Without glyphs there are no quads, and a batch is not opened for nothing.
    EXPECT_TRUE(backend.batches.empty());
    std::filesystem::remove(empty);
}

TEST(Fonts, AtlasPacksGlyphsWithoutOverlapAndOpensPagesWhenFull) {
    FontLibrary library;
    auto font = library.Get(FontLibrary::Style::Body);
    ASSERT_FALSE(font->Empty());
    struct Placed {
        const Engine::Texture* page;
        float x0, y0, x1, y1;
    };
    // A wide letter, one with a descender and one with an accent above, so the boxes differ in
    // shape as well as size.
    const std::vector<char32_t> codes = {U'W', U'g', U'\u00C4'};
    // 63 sizes of three letters make 189 glyphs, more than one page can hold.
    for (int size = 12; size <= 260; size += 4) {
        for (char32_t code : codes) {
            ASSERT_NE(font->Glyph(code, size, 0), nullptr);
        }
    }
    EXPECT_GT(font->PageCount(), 1);
    // Where every glyph lies once all are made (pages grow, and glyphs move with them).
    std::vector<Placed> placed;
    for (int size = 12; size <= 260; size += 4) {
        for (char32_t code : codes) {
            const auto* glyph = font->Glyph(code, size, 0);
            ASSERT_TRUE(glyph && glyph->page);
            EXPECT_GE(glyph->uvMin.x, 0.0f);
            EXPECT_GE(glyph->uvMin.y, 0.0f);
            EXPECT_LE(glyph->uvMax.x, 1.0f);
            EXPECT_LE(glyph->uvMax.y, 1.0f);
            placed.push_back({glyph->page.get(), glyph->uvMin.x, glyph->uvMin.y, glyph->uvMax.x, glyph->uvMax.y});
        }
    }
    // Starting j after i compares each pair once: 189 * 188 / 2 = 17766 pairs.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const Placed& a = placed[i];
            const Placed& b = placed[j];
            // Strict comparisons let boxes share an edge: x ranges 0 to 0.25 and 0.25 to 0.5 do
            // not overlap. Boxes on different pages cannot collide.
            const bool overlap = a.page == b.page && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
            EXPECT_FALSE(overlap) << i << " and " << j;
        }
    }
}

} // namespace
