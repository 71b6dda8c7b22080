#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/ColorGradient.h"
#include "engine/ui/Graphic.h"

#include <functional>
#include <memory>
#include <optional>

namespace Engine {
class Texture;
}

namespace Engine::UI {

// A picture in its rectangle: a texture, a procedural painter, or (with neither) a vector fill,
// so a whole menu can be drawn from code: rounded corners or an ellipse, a vertical gradient,
// an outline drawn inside the edge and a soft drop shadow. Lengths are canvas units and grow
// with the canvas scale. Drawn as shadow, then the picture or fill, then the outline.
class Image : public Graphic {
public:
    enum class Form { Rectangle, Ellipse };

    // Draws the picture into the rectangle (screen pixels); the settings carry the clip and the
    // colour as tint (color * tint with the groups' opacity).
    using Painter = std::function<void(Renderer& renderer, const Engine::UI::Rect& rect, const DrawSettings& settings)>;

    std::shared_ptr<Texture> sprite;
    Painter painter;
    // Keeps the sprite's shape, centred in the rectangle.
    bool preserveAspect = false;

    Form form = Form::Rectangle;
    float cornerRadius = 0.0f; // clamped to half the shorter side: a large radius makes a pill
    std::optional<ColorGradient> gradient;
    bool fillCenter = true; // false: only the outline

    Color outlineColor = Color::Black();
    float outlineWidth = 0.0f;

    bool shadow = false;
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.3f};
    Vector2 shadowOffset{0.0f, -6.0f};
    float shadowSoftness = 12.0f;

    void Draw(Renderer& renderer, const CanvasItem& item) override;

    // Where the sprite goes in the rectangle (all of it unless preserveAspect).
    Engine::UI::Rect SpriteRect(const Engine::UI::Rect& rect) const;

private:
    void DrawSoftShadow(Renderer& renderer, const Rect& cast, float radius, float softness, float groupAlpha,
                        const DrawSettings& settings) const;
};

} // namespace Engine::UI
