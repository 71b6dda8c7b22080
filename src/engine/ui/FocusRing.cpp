/*
 * Finds the focused button among one canvas's items and strokes two outlines round it. Find
 * returns a pointer into the caller's vector, so the result holds only while that vector is left
 * unchanged, and null means this canvas gets no ring. Draw takes that item: the rectangle is
 * worked out again from the hierarchy, while scale, clip and opacity come from the item.
 */
#include "engine/ui/FocusRing.h"

#include "engine/render/DrawSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine::UI {

namespace {

// Only a button that is plainly there gets a ring: not one fading out with its panel.
constexpr float ShownAlpha = 0.5f;

Shape Ring(const Rect& around, float grow, float radius, float width, Color color) {
    const Vector2 min{around.x - grow, around.y - grow};
    const Vector2 size{around.width + 2.0f * grow, around.height + 2.0f * grow};
    const float most = 0.5f * std::min(size.x, size.y);
    // The cap keeps the corners just short of a full half circle: a 100 by 40 button grown by 7 is
    // 114 by 54, so the radius stops at 26.19 instead of 27.
    Shape ring = Shape::RoundedRect(min, size, std::clamp(radius + grow, 0.0f, 0.97f * most), Paint::Solid(color));
    ring.fill.reset();
    ring.WithStroke(Paint::Solid(color), width);
    return ring;
}

} // namespace

const CanvasItem* FocusRing::Find(const std::vector<CanvasItem>& items) {
    const EventSystem* events = EventSystem::Current();
    if (events == nullptr || !events->FocusVisible()) {
        return nullptr;
    }
    const Engine::GameObject* focused = events->CurrentSelectedGameObject();
    const Button* button = focused != nullptr ? focused->GetComponent<Button>() : nullptr;
    if (button == nullptr || !button->IsInteractable()) {
        return nullptr;
    }
    for (const CanvasItem& item : items) {
        // The graphic has to be on the focused object itself; one on a child, such as a label,
        // does not match.
        if (&item.graphic->GameObject() == focused && item.alpha >= ShownAlpha) {
            return &item;
        }
    }
    return nullptr;
}

void FocusRing::Draw(Renderer& renderer, const CanvasItem& item) {
    const Rect rect = RectTransform::FrameOf(item.graphic->GameObject()).ScreenRect();
    float radius = 0.0f;
    if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
        radius = image->form == Image::Form::Ellipse ? 0.5f * std::min(rect.width, rect.height) : image->cornerRadius * item.scale;
    }
    // Below half scale the ring stops thinning: at 0.25 the light line is still 2 pixels wide, not
    // 1.
    const float scale = std::max(item.scale, 0.5f);
    const float gap = Gap * scale;
    const float light = LightWidth * scale;
    const float dark = DarkWidth * scale;
    DrawSettings settings;
    if (item.clip) {
        settings.clip = ClipRect{item.clip->x, item.clip->y, item.clip->width, item.clip->height};
    }
    const float alpha = item.alpha;
    // The dark line both sides of the light one, so either background gives it an edge.
    renderer.DrawShape(Ring(rect, gap + light * 0.5f, radius, light + 2.0f * dark, Dark.WithAlpha(alpha)), Matrix4x4::Identity(),
                       settings);
    // Drawn second on the same path, so it covers the middle of the dark stroke: at scale 1, 4
    // pixels over 10 leave 3 dark on each side.
    renderer.DrawShape(Ring(rect, gap + light * 0.5f, radius, light, Light.WithAlpha(alpha)), Matrix4x4::Identity(), settings);
}

} // namespace Engine::UI
