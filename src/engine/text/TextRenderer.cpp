/*
 * Turns a finished layout into textured quads and hands them to the renderer. Build makes the
 * geometry, one entry per atlas page, and Draw submits the entries in list order, so that order
 * decides what lies on top. The Draw that takes a text lays it out first and then goes through the
 * other one.
 */
#include "engine/text/TextRenderer.h"

#include <cmath>

namespace Engine {

namespace {

// Finds the page by pointer identity or appends an empty entry. The reference holds only until the
// next call, since appending may move the entries.
Geometry& PageFor(TextRenderer::Pages& pages, const std::shared_ptr<Texture>& page) {
    for (auto& [texture, geometry] : pages) {
        if (texture == page) {
            return geometry;
        }
    }
    pages.emplace_back(page, Geometry{});
    return pages.back().second;
}

void AddQuad(Geometry& out, const GlyphAtlas::Glyph& glyph, Vector2 pen, Color top, Color bottom) {
    // Glyph offsets are y down from the pen; the screen is y up.
    const float left = pen.x + static_cast<float>(glyph.offsetX);
    // With the pen at y 50, offsetY -20 and height 24, the quad runs from 70 down to 46. uvMin.y
    // belongs to the top edge.
    const float topY = pen.y - static_cast<float>(glyph.offsetY);
    const float right = left + static_cast<float>(glyph.width);
    const float bottomY = topY - static_cast<float>(glyph.height);
    const int a = out.Add({left, bottomY}, bottom, {glyph.uvMin.x, glyph.uvMax.y});
    const int b = out.Add({right, bottomY}, bottom, {glyph.uvMax.x, glyph.uvMax.y});
    const int c = out.Add({right, topY}, top, {glyph.uvMax.x, glyph.uvMin.y});
    const int d = out.Add({left, topY}, top, {glyph.uvMin.x, glyph.uvMin.y});
    out.AddTriangle(a, b, c);
    out.AddTriangle(a, c, d);
}

} // namespace

// Reads only the outline and gradient fields of the settings; sizes and base colours come from the
// layout. An empty font leaves out untouched.
void TextRenderer::Build(Font& font, const TextLayout& layout, const TextSettings& settings, Pages& out) {
    if (font.Empty()) {
        return;
    }
    const int outline = static_cast<int>(std::lround(settings.outlineWidth));
    std::vector<std::pair<std::shared_ptr<Texture>, Geometry>> fills;
    // Pass 0 makes outlines and pass 1 fills. A width that rounds to 0, such as 0.4, skips pass 0.
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
        const bool outlinePass = pass == 0;
        for (const TextLayout::Glyph& g : layout.glyphs) {
            if (g.code == U' ' || g.code == U'\t') {
                continue;
            }
            const GlyphAtlas::Glyph* glyph = font.Glyph(g.code, g.pixelSize, outlinePass ? outline : 0);
            if (!glyph || !glyph->page) {
                continue;
            }
            Color top = g.color;
            Color bottom = g.color;
            if (outlinePass) {
                // The glyph's alpha carries over, so the outline fades along with its text.
                top = bottom = settings.outlineColor.WithAlpha(settings.outlineColor.a * g.color.a);
            } else if (settings.gradient) {
                top = g.color * settings.gradientTop;
                bottom = g.color * settings.gradientBottom;
            }
            AddQuad(PageFor(outlinePass ? out : fills, glyph->page), *glyph, g.pen, top, bottom);
        }
    }
    // Fills wait in their own list so that no glyph's outline covers a neighbour's fill. A page
    // used by both passes therefore has two entries.
    for (auto& page : fills) {
        out.push_back(std::move(page));
    }
}

void TextRenderer::Draw(Renderer& renderer, Font& font, const TextLayout& layout, const TextSettings& settings,
                        const DrawSettings& draw) {
    Pages pages;
    Build(font, layout, settings, pages);
    for (const auto& [texture, geometry] : pages) {
        renderer.DrawGeometry(geometry, texture, draw);
    }
}

TextLayout TextRenderer::Draw(Renderer& renderer, Font& font, std::string_view text, const TextSettings& settings,
                              Vector2 rectMin, Vector2 rectSize, const DrawSettings& draw) {
    TextLayout layout = TextLayout::Build(font, text, settings, rectMin, rectSize);
    Draw(renderer, font, layout, settings, draw);
    return layout;
}

} // namespace Engine
