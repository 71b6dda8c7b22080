/*
 * Shared groundwork for drawn elements: mixes colour, tint and group opacity, copies an item's
 * clip into draw settings, and sees to it on Awake that the object has a rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/DrawSettings.h"
#include "engine/scene/GameObject.h"

namespace Engine::UI {

Color Graphic::DrawnColor(float groupAlpha) const {
    Color drawn = color * tint;
    drawn.a *= groupAlpha;
    return drawn;
}

DrawSettings Graphic::SettingsFor(const CanvasItem& item) {
    DrawSettings settings;
    if (item.clip) {
        settings.clip = ClipRect{item.clip->x, item.clip->y, item.clip->width, item.clip->height};
    }
    return settings;
}

void Graphic::Awake() { RectTransform::Of(GameObject()); }

} // namespace Engine::UI
