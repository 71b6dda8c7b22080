/*
 * Turns a character into a face and a glyph number, then passes measuring to that face and drawing
 * to that face's atlas. Find makes the choice and remembers it, while the line metrics skip it and
 * ask the first face. An empty face list is caught before indexing and gives zero or null.
 */
#include "engine/text/Font.h"

namespace Engine {

Font::Found Font::Find(char32_t code) const {
    const auto cached = lookups.find(code);
    if (cached != lookups.end()) {
        return cached->second;
    }
    Found found;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const int glyph = faces[i]->GlyphIndex(code);
        if (glyph != 0) {
            found = {i, glyph};
            break;
        }
    }
    // A character no face has keeps the default {0, 0}, so it is measured and drawn as glyph 0 of
    // the first face. That answer is cached too, which saves searching the faces again.
    lookups.emplace(code, found);
    return found;
}

bool Font::HasGlyph(char32_t code) const { return !faces.empty() && Find(code).glyph != 0; }

float Font::Advance(char32_t code, int pixelSize) {
    if (faces.empty()) {
        return 0.0f;
    }
    const Found found = Find(code);
    return faces[found.face]->Advance(found.glyph, pixelSize);
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
    if (faces.empty()) {
        return 0.0f;
    }
    const Found a = Find(left);
    const Found b = Find(right);
    // Glyph numbers mean something only within one face, so a pair split between a face and its
    // fallback gets no kerning.
    if (a.face != b.face) {
        return 0.0f;
    }
    return faces[a.face]->Kerning(a.glyph, b.glyph, pixelSize);
}

float Font::Ascent(int pixelSize) { return faces.empty() ? 0.0f : faces.front()->Ascent(pixelSize); }
float Font::Descent(int pixelSize) { return faces.empty() ? 0.0f : faces.front()->Descent(pixelSize); }
float Font::LineGap(int pixelSize) { return faces.empty() ? 0.0f : faces.front()->LineGap(pixelSize); }

const GlyphAtlas::Glyph* Font::Glyph(char32_t code, int pixelSize, int dilation) {
    if (faces.empty()) {
        return nullptr;
    }
    const Found found = Find(code);
    // Slots match faces by index and stay null until needed; after the first call this changes
    // nothing.
    atlases.resize(faces.size());
    auto& atlas = atlases[found.face];
    if (!atlas) {
        atlas = std::make_unique<GlyphAtlas>(faces[found.face]);
    }
    return &atlas->Get(found.glyph, pixelSize, dilation);
}

int Font::PageCount() const {
    int pages = 0;
    for (const auto& atlas : atlases) {
        pages += atlas ? atlas->PageCount() : 0;
    }
    return pages;
}

} // namespace Engine
