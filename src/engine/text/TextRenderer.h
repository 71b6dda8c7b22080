#pragma once

#include "engine/render/DrawSettings.h"
#include "engine/render/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// Draws laid-out text into the renderer's open pass, in pixels: outlines first (the glyphs
// grown by the outline width), then the glyphs, one batch per atlas page.
class TextRenderer {
public:
    // Lays the text out in the rectangle and draws it; returns the layout (for carets, hits).
    static TextLayout Draw(Renderer& renderer, Font& font, std::string_view text, const TextSettings& settings,
                           Vector2 rectMin, Vector2 rectSize, const DrawSettings& draw = {});
    static void Draw(Renderer& renderer, Font& font, const TextLayout& layout, const TextSettings& settings,
                     const DrawSettings& draw = {});

    // The triangles of a layout grouped by atlas page, for callers with their own batching.
    using Pages = std::vector<std::pair<std::shared_ptr<Texture>, Geometry>>;
    static void Build(Font& font, const TextLayout& layout, const TextSettings& settings, Pages& out);
};

} // namespace Engine
