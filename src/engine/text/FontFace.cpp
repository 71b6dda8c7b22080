/*
 * Reads a font through stb_truetype and gives glyph indices, metrics and bitmaps from it. Load
 * maps the file, parses it and stores the vertical metrics in font units; the measuring methods
 * multiply font units by Scale to get pixels. Glyph data is read from the mapped bytes on each
 * request, so the mapping has to live as long as the face.
 */
#include "engine/text/FontFace.h"

#include <algorithm>
#include <cmath>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace Engine {

// Defined here to keep stb_truetype's type out of the header. The destructor is defined in this
// file for the same reason: unique_ptr needs the complete type to delete it.
struct FontFace::Info {
    stbtt_fontinfo font;
};

std::shared_ptr<FontFace> FontFace::Load(const std::string& filePath) {
    std::optional<MappedFile> file = MappedFile::Open(filePath);
    // The parser is given no length, so an empty file has to be turned away before any byte is
    // read.
    if (!file || file->Size() == 0) {
        return nullptr;
    }
    std::shared_ptr<FontFace> face(new FontFace());
    face->path = filePath;
    face->file = std::move(file);
    face->info = std::make_unique<Info>();
    // Taken from the mapping the face now owns, because the font info keeps this pointer for later
    // glyph reads.
    const unsigned char* bytes = face->file->Data();
    // Index 0 is the first font of a collection, or the only one in a plain file; a negative
    // offset means the data is not recognised as a font.
    const int offset = stbtt_GetFontOffsetForIndex(bytes, 0);
    if (offset < 0 || stbtt_InitFont(&face->info->font, bytes, offset) == 0) {
        return nullptr;
    }
    stbtt_GetFontVMetrics(&face->info->font, &face->ascent, &face->descent, &face->lineGap);
    return face;
}

FontFace::~FontFace() = default;

int FontFace::GlyphIndex(char32_t code) const { return stbtt_FindGlyphIndex(&info->font, static_cast<int>(code)); }

float FontFace::Scale(int pixelSize) const {
    // Sizes name the em square, as designers and style sheets mean them.
    return stbtt_ScaleForMappingEmToPixels(&info->font, static_cast<float>(pixelSize));
}

float FontFace::Advance(int glyph, int pixelSize) const {
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&info->font, glyph, &advance, &bearing);
    // The result is not rounded. In a face of 2048 units per em at 32 pixels the scale is 1/64, so
    // an advance of 1000 units gives 15.625 pixels.
    return static_cast<float>(advance) * Scale(pixelSize);
}

float FontFace::Kerning(int left, int right, int pixelSize) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&info->font, left, right)) * Scale(pixelSize);
}

float FontFace::Ascent(int pixelSize) const { return static_cast<float>(ascent) * Scale(pixelSize); }
float FontFace::Descent(int pixelSize) const { return static_cast<float>(descent) * Scale(pixelSize); }
float FontFace::LineGap(int pixelSize) const { return static_cast<float>(lineGap) * Scale(pixelSize); }

FontFace::Bitmap FontFace::Rasterise(int glyph, int pixelSize, int dilation) const {
    const float scale = Scale(pixelSize);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // The box is relative to the pen position with y down, so y0 is negative for a glyph rising
    // above the baseline. A blank glyph gives an empty box, and the bitmap stays fully
    // transparent.
    stbtt_GetGlyphBitmapBox(&info->font, glyph, scale, scale, &x0, &y0, &x1, &y1);
    const int w = std::max(x1 - x0, 0);
    const int h = std::max(y1 - y0, 0);
    std::vector<unsigned char> coverage(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (w > 0 && h > 0) {
        stbtt_MakeGlyphBitmap(&info->font, coverage.data(), w, h, w, scale, scale, glyph);
    }
    // An outline is the glyph grown by a disc: each pixel takes the strongest coverage nearby,
    // weakened towards the disc's rim. The disc's cells are visited strongest first, so a pixel
    // stops looking once no cell left could beat what it has (inside a stroke, at the first).
    const int d = std::max(dilation, 0);
    struct Cell {
        int dx;
        int dy;
        float reach;
    };
    std::vector<Cell> disc;
    for (int dy = -d; dy <= d; ++dy) {
        for (int dx = -d; dx <= d; ++dx) {
            const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            // Full strength up to distance d, then fading to nothing over one more pixel. With d =
            // 2, a cell at (2, 0) has reach 1, (2, 1) about 0.76 and (2, 2) about 0.17. With d = 0
            // only the centre remains, which leaves the coverage unchanged.
            const float reach = std::clamp(static_cast<float>(d) + 1.0f - distance, 0.0f, 1.0f);
            if (reach > 0.0f) {
                disc.push_back({dx, dy, reach});
            }
        }
    }
    std::stable_sort(disc.begin(), disc.end(), [](const Cell& a, const Cell& b) { return a.reach > b.reach; });
    const int outW = w + 2 * d;
    const int outH = h + 2 * d;
    // The bitmap gains d pixels on every side, and the offset moves back by d to keep the glyph in
    // place. A box from (1, -9) to (7, 0) with d = 2 gives 10 by 13 pixels at offset (-1, -11).
    Bitmap bitmap{Image(outW, outH, Color::White().WithAlpha(0.0f)), x0 - d, y0 - d};
    auto& pixels = bitmap.image.Pixels();
    for (int y = 0; y < outH; ++y) {
        for (int x = 0; x < outW; ++x) {
            float best = 0.0f;
            for (const Cell& cell : disc) {
                // Coverage is at most 1, so a cell can give no more than its reach; this exit is
                // correct only because the disc is sorted by falling reach.
                if (cell.reach <= best) {
                    break;
                }
                const int sx = x - d + cell.dx;
                const int sy = y - d + cell.dy;
                // Cells beyond the glyph's box count as empty. Without this test a negative or too
                // large sx could read from a neighbouring row or outside the buffer.
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) {
                    continue;
                }
                const float value = coverage[static_cast<std::size_t>(sy * w + sx)] / 255.0f * cell.reach;
                best = std::max(best, value);
            }
            // Only the alpha byte is written; the colour stays the white the image was filled
            // with.
            pixels[static_cast<std::size_t>((y * outW + x) * 4 + 3)] = Color::ToByte(best);
        }
    }
    return bitmap;
}

} // namespace Engine
