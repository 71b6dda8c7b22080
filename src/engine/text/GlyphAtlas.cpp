/*
 * Draws glyphs on demand and packs them onto texture pages, so that a repeated request is only a
 * map lookup. Get builds a key, and on a miss has the face rasterise the glyph, asks Place for a
 * spot, copies the pixels and works out the texture coordinates. Place fills the last page left to
 * right in rows, calling Grow when the page is too short and starting another when it is full.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

namespace Engine {

namespace {

constexpr int Padding = 1; // keeps linear filtering from bleeding neighbours in

// The least power-of-two height from the smallest page up that holds needed rows.
int PageHeightFor(int needed) {
    // A need of 100 rows goes 64, then 128. Place turns down anything that would not fit in
    // PageSize, so stopping there is enough.
    int height = GlyphAtlas::MinPageHeight;
    while (height < needed && height < GlyphAtlas::PageSize) {
        height *= 2;
    }
    return height;
}

std::shared_ptr<Texture> NewPage(int height) {
    return Texture::Create(Image(GlyphAtlas::PageSize, height, Color::White().WithAlpha(0.0f)));
}

} // namespace

void GlyphAtlas::Grow(int neededHeight) {
    const std::shared_ptr<Texture> old = pages.back();
    const int oldHeight = old->Height();
    std::shared_ptr<Texture> grown = NewPage(PageHeightFor(neededHeight));
    const auto& from = old->Pixels().Pixels();
    // Both pages have the same width, so the old rows are simply the first bytes of the new page
    // and each glyph keeps its pixel position.
    std::copy(from.begin(), from.end(), grown->EditPixels().Pixels().begin());
    // Both heights are powers of two, so the scaled coordinates are exact.
    const float scale = static_cast<float>(oldHeight) / static_cast<float>(grown->Height());
    for (auto& [key, glyph] : glyphs) {
        if (glyph.page == old) {
            glyph.page = grown;
            glyph.uvMin.y *= scale;
            glyph.uvMax.y *= scale;
        }
    }
    pages.back() = std::move(grown);
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    // False leaves the glyph without a page, though Get still fills in its size and offset.
    if (width + Padding > PageSize || height + Padding > PageSize) {
        return false;
    }
    if (pages.empty() || cursorX + width + Padding > PageSize) {
        cursorX = 0;
        cursorY += rowHeight;
        rowHeight = 0;
    }
    // Space left on the earlier page is not used again, since placing looks only at the last one.
    if (pages.empty() || cursorY + height + Padding > PageSize) {
        pages.push_back(NewPage(PageHeightFor(height + Padding)));
        cursorX = 0;
        cursorY = 0;
        rowHeight = 0;
    }
    // This can happen in the middle of a row too, when a glyph is taller than those before it.
    if (cursorY + height + Padding > pages.back()->Height()) {
        Grow(cursorY + height + Padding);
    }
    // A first glyph of 10 by 12 lands at (1, 1) and moves the cursor to 11, so the next starts at
    // 12 with one empty column between.
    x = cursorX + Padding;
    y = cursorY + Padding;
    cursorX += width + Padding;
    rowHeight = std::max(rowHeight, height + Padding);
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(int glyphIndex, int pixelSize, int dilation) {
    // Glyph, size and dilation take 32, 24 and 8 bits, so different requests get different keys
    // while size and dilation fit those ranges. Size 20 with dilation 2 makes the low half 0x1402.
    const std::uint64_t key = (static_cast<std::uint64_t>(glyphIndex) << 32) |
                              (static_cast<std::uint64_t>(pixelSize & 0xFFFFFF) << 8) |
                              static_cast<std::uint64_t>(dilation & 0xFF);
    const auto found = glyphs.find(key);
    if (found != glyphs.end()) {
        return found->second;
    }
    Glyph glyph;
    FontFace::Bitmap bitmap = face->Rasterise(glyphIndex, pixelSize, dilation);
    glyph.width = bitmap.image.Width();
    glyph.height = bitmap.image.Height();
    glyph.offsetX = bitmap.offsetX;
    glyph.offsetY = bitmap.offsetY;
    int x = 0;
    int y = 0;
    if (!bitmap.image.Empty() && Place(glyph.width, glyph.height, x, y)) {
        // Read only after Place, which may have grown or added the last page; the height used
        // below depends on it as well.
        glyph.page = pages.back();
        Image& pixels = glyph.page->EditPixels();
        for (int row = 0; row < glyph.height; ++row) {
            const auto* source = bitmap.image.Pixels().data() + static_cast<std::size_t>(row * glyph.width * 4);
            auto* target = pixels.Pixels().data() + (static_cast<std::size_t>(y + row) * PageSize + static_cast<std::size_t>(x)) * 4;
            std::copy(source, source + glyph.width * 4, target);
        }
        const float width = static_cast<float>(PageSize);
        const float height = static_cast<float>(glyph.page->Height());
        glyph.uvMin = {static_cast<float>(x) / width, static_cast<float>(y) / height};
        glyph.uvMax = {static_cast<float>(x + glyph.width) / width, static_cast<float>(y + glyph.height) / height};
    }
    // Map entries don't move, so the reference survives later insertions, but Grow may still
    // change the page and coordinates behind it.
    return glyphs.emplace(key, glyph).first->second;
}

} // namespace Engine
