#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"
#include "engine/text/FontFace.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Engine {

// Glyph bitmaps of one face, packed in rows onto pages made as needed. Glyphs are rasterised
// at the pixel size they are drawn, so text stays sharp at every scale; all sizes share the
// pages, so best-fit labels of many sizes cost no more memory and still draw in one batch.
class GlyphAtlas {
public:
    static constexpr int PageSize = 1024;

    struct Glyph {
        std::shared_ptr<Texture> page; // empty for blank glyphs (spaces)
        Vector2 uvMin;                 // top-left, as textures are addressed
        Vector2 uvMax;
        int width = 0;
        int height = 0;
        int offsetX = 0; // pen position to the bitmap's top-left corner, y down
        int offsetY = 0;
    };

    explicit GlyphAtlas(std::shared_ptr<FontFace> face) : face(std::move(face)) {}

    // The glyph at a size, grown by dilation pixels all round (for outlines), made on first use.
    const Glyph& Get(int glyphIndex, int pixelSize, int dilation);
    int PageCount() const { return static_cast<int>(pages.size()); }

private:
    bool Place(int width, int height, int& x, int& y);

    std::shared_ptr<FontFace> face;
    std::map<std::uint64_t, Glyph> glyphs;
    std::vector<std::shared_ptr<Texture>> pages;
    int cursorX = 0;
    int cursorY = 0;
    int rowHeight = 0;
};

} // namespace Engine
