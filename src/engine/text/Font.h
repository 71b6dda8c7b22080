#pragma once

#include "engine/text/FontFace.h"
#include "engine/text/FontMetrics.h"
#include "engine/text/GlyphAtlas.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A face with its fallbacks: a character the first face lacks comes from the next that has it.
// Line metrics are the first face's. A font without faces measures and draws nothing.
class Font : public FontMetrics {
public:
    explicit Font(std::vector<std::shared_ptr<FontFace>> faces) : faces(std::move(faces)) {}

    bool Empty() const { return faces.empty(); }
    const std::vector<std::shared_ptr<FontFace>>& Faces() const { return faces; }
    // True when some face has a glyph for the character.
    bool HasGlyph(char32_t code) const;

    float Advance(char32_t code, int pixelSize) override;
    float Kerning(char32_t left, char32_t right, int pixelSize) override;
    float Ascent(int pixelSize) override;
    float Descent(int pixelSize) override;
    float LineGap(int pixelSize) override;

    // The drawn glyph of a character at a size, grown by dilation pixels for outlines.
    const GlyphAtlas::Glyph* Glyph(char32_t code, int pixelSize, int dilation);
    // Atlas pages made so far, over all faces.
    int PageCount() const;

private:
    struct Found {
        std::size_t face = 0;
        int glyph = 0;
    };
    Found Find(char32_t code) const;

    std::vector<std::shared_ptr<FontFace>> faces;
    std::vector<std::unique_ptr<GlyphAtlas>> atlases; // one per face, made on first use
    mutable std::map<char32_t, Found> lookups;
};

} // namespace Engine
