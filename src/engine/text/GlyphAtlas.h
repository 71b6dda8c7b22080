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
//
// A page is PageSize wide but starts only as tall as its first row needs and doubles in height
// as rows are added: a screen of labels fills a strip, and a full-height page held in memory
// (and again by the back end) would be mostly empty. A page that grows is a new texture; the
// glyphs move onto it, while text already built this frame keeps the old one it was built for.
class GlyphAtlas {
public:
    static constexpr int PageSize = 1024;
    static constexpr int MinPageHeight = 64;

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
    void Grow(int neededHeight);

    std::shared_ptr<FontFace> face;
    std::map<std::uint64_t, Glyph> glyphs;
    std::vector<std::shared_ptr<Texture>> pages;
    int cursorX = 0;
    int cursorY = 0;
    int rowHeight = 0;
};

} // namespace Engine
