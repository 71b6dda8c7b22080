#pragma once

#include "engine/platform/MappedFile.h"
#include "engine/render/Image.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {

// One TrueType file, kept open for as long as glyphs are made from it.
class FontFace {
public:
    // Empty when the file is missing or not a font.
    static std::shared_ptr<FontFace> Load(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& Path() const { return path; }

    // 0 when the face has no glyph for the character.
    int GlyphIndex(char32_t code) const;
    float Scale(int pixelSize) const;
    float Advance(int glyph, int pixelSize) const;
    float Kerning(int left, int right, int pixelSize) const;
    float Ascent(int pixelSize) const;
    float Descent(int pixelSize) const;
    float LineGap(int pixelSize) const;

    // The glyph's coverage as alpha over white; offset is from the pen position on the
    // baseline to the bitmap's top-left corner, in pixels with y down.
    struct Bitmap {
        Image image;
        int offsetX = 0;
        int offsetY = 0;
    };
    Bitmap Rasterise(int glyph, int pixelSize, int dilation) const;

private:
    struct Info;
    FontFace() = default;

    std::string path;
    std::optional<MappedFile> file;
    std::unique_ptr<Info> info;
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
};

} // namespace Engine
