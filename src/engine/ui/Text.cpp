#include "engine/ui/Text.h"

#include "engine/render/DrawSettings.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"

namespace Engine::UI {

TextSettings Text::Settings(float scale, float groupAlpha) const {
    TextSettings settings;
    settings.fontSize = fontSize * scale;
    settings.color = DrawnColor(groupAlpha);
    settings.horizontal = horizontal;
    settings.vertical = vertical;
    settings.wrap = wrap;
    settings.richText = richText;
    settings.lineSpacing = lineSpacing;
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
    settings.autoSize = false;
    return TextLayout::Measure(*font, text, settings, maxWidth);
}

void Text::Draw(Renderer& renderer, const CanvasItem& item) {
    if (!font || font->Empty() || text.empty()) {
        return;
    }
    TextRenderer::Draw(renderer, *font, text, Settings(item.scale, item.alpha), item.rect.Min(), item.rect.Size(),
                       SettingsFor(item));
}

} // namespace Engine::UI
