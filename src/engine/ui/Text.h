#pragma once

#include "engine/text/TextSettings.h"
#include "engine/ui/ColorGradient.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace Engine {
class Font;
}

namespace Engine::UI {

// A text in its rectangle, laid out and drawn by the engine's text code: rich-text tags
// (<size=NN> and friends) when richText is on, alignment, wrapping, best fit between two sizes,
// an outline and a vertical gradient. Sizes and the outline are canvas units, so the text keeps
// its place in the layout at every screen size. Centred both ways unless told otherwise, as
// labels on buttons and panels mostly are.
//
// Unlike pictures, texts let the pointer through by default: a label over a button or over the
// board should not swallow a tap meant for what lies beneath it.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    std::shared_ptr<Font> font;
    float fontSize = 32.0f;
    TextSettings::Horizontal horizontal = TextSettings::Horizontal::Center;
    TextSettings::Vertical vertical = TextSettings::Vertical::Middle;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1.0f;

    // How far best fit may shrink a label, as a part of its designed size: any smaller and it is
    // hard to read, so a box that needs more must grow or the layout change.
    static constexpr float shrinkFloor = 0.7f;

    // Best fit: the largest size from minFontSize to maxFontSize that fits the rectangle.
    bool autoSize = false;
    float minFontSize = 10.0f;
    float maxFontSize = 72.0f;

    Color outlineColor = Color::Black();
    float outlineWidth = 0.0f;

    // The preset gradient, drawn when enableVertexGradient is on.
    ColorGradient colorGradient;
    bool enableVertexGradient = false;

    // The settings the text is laid out with at a canvas scale (pixels per canvas unit) and
    // groups' opacity.
    TextSettings Settings(float scale = 1.0f, float groupAlpha = 1.0f) const;
    // The size the text takes in canvas units; wrapped at maxWidth when above 0.
    Vector2 PreferredSize(float maxWidth = 0.0f) const;

    void Draw(Renderer& renderer, const CanvasItem& item) override;

    // A scale that moves within this fraction of the one the glyphs were made at draws those
    // glyphs scaled: a text that pulses or pops would otherwise fill the glyph atlas with a copy
    // of every letter at every pixel size it passes through, and keep them all.
    static constexpr float sharedScaleSpan = 0.1f;
    // A scale held this many drawn frames is where the text rests, and gets glyphs of its own.
    static constexpr int settleFrames = 20;

private:
    // Which scale the glyphs are made at for a drawn scale.
    float RasterScale(float scale);

    float rasterScale = 0.0f;
    float lastScale = 0.0f;
    int steadyFrames = 0;
};

} // namespace Engine::UI
