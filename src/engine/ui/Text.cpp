/*
 * Turns a text's fields into layout settings, measures it and draws it. Settings is the common
 * source for measuring and drawing, so both see the same font size and wrapping apart from the
 * scale. Draw first asks RasterScale which scale the glyphs are made at. When that is the drawn
 * scale the renderer does everything; otherwise the text is laid out at the glyphs' scale and its
 * vertices are stretched.
 */
#include "engine/ui/Text.h"

#include "engine/render/DrawSettings.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"

#include <cmath>

namespace Engine::UI {

TextSettings Text::Settings(float scale, float groupAlpha) const {
    TextSettings settings;
    // Lengths become pixels here, so size 32 at scale 1.5 is 48; line spacing is passed on
    // unscaled.
    settings.fontSize = fontSize * scale;
    settings.color = DrawnColor(groupAlpha);
    settings.horizontal = horizontal;
    settings.vertical = vertical;
    settings.wrap = wrap;
    settings.richText = richText;
    settings.lineSpacing = lineSpacing;
    settings.tagScale = scale;
    settings.autoSize = autoSize;
    settings.minFontSize = minFontSize * scale;
    settings.maxFontSize = maxFontSize * scale;
    settings.outlineColor = outlineColor * tint;
    settings.outlineColor.a *= groupAlpha;
    settings.outlineWidth = outlineWidth * scale;
    settings.gradient = enableVertexGradient;
    settings.gradientTop = colorGradient.top;
    settings.gradientBottom = colorGradient.bottom;
    return settings;
}

Vector2 Text::PreferredSize(float maxWidth) const {
    if (!font || font->Empty()) {
        return {};
    }
    TextSettings settings = Settings();
    // Best fit is off so that the designed font size is measured, not one shrunk to a box.
    settings.autoSize = false;
    return TextLayout::Measure(*font, text, settings, maxWidth);
}

float Text::RasterScale(float scale) {
    // Counts repeats of the same scale, so it must run once per draw; the 21st equal draw in a row
    // reaches settleFrames.
    steadyFrames = scale == lastScale ? steadyFrames + 1 : 0;
    lastScale = scale;
    // With glyphs made at 2.0, a drawn 2.15 is 7.5 % off and keeps them, while 2.3 is 15 % off and
    // gets new ones. The test above 0 comes first, as nothing has been made before the first draw.
    const bool near = rasterScale > 0.0f && std::fabs(scale / rasterScale - 1.0f) <= sharedScaleSpan;
    if (!near || steadyFrames >= settleFrames) {
        rasterScale = scale;
    }
    return rasterScale;
}

void Text::Draw(Renderer& renderer, const CanvasItem& item) {
    if (!font || font->Empty() || text.empty()) {
        return;
    }
    const float raster = RasterScale(item.scale);
    if (raster == item.scale || raster <= 0.0f) {
        TextRenderer::Draw(renderer, *font, text, Settings(item.scale, item.alpha), item.rect.Min(), item.rect.Size(),
                           SettingsFor(item));
        return;
    }
    // Laid out at the glyphs' scale in the rectangle shrunk to match, then grown about its
    // centre to the scale drawn.
    const float factor = item.scale / raster;
    const Vector2 centre = item.rect.Min() + item.rect.Size() * 0.5f;
    // Drawn at 2.1 with glyphs at 2.0, a 210 wide rectangle is laid out as 200, and the vertices
    // then grow by 1.05.
    const Vector2 size = item.rect.Size() * (1.0f / factor);
    const TextSettings settings = Settings(raster, item.alpha);
    const TextLayout layout = TextLayout::Build(*font, text, settings, centre - size * 0.5f, size);
    TextRenderer::Pages pages;
    TextRenderer::Build(*font, layout, settings, pages);
    const DrawSettings draw = SettingsFor(item);
    for (auto& [texture, geometry] : pages) {
        for (Vertex& vertex : geometry.vertices) {
            vertex.position = centre + (vertex.position - centre) * factor;
        }
        renderer.DrawGeometry(geometry, texture, draw);
    }
}

} // namespace Engine::UI
