#include "engine/ui/Image.h"

#include "engine/render/DrawSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {

// Layers of a soft shadow: enough that the steps do not show at the sizes menus use.
constexpr int ShadowLayers = 8;

Rect Grown(const Rect& rect, float by) {
    return {rect.x - by, rect.y - by, rect.width + 2.0f * by, rect.height + 2.0f * by};
}

Shape FormShape(Image::Form form, const Rect& rect, float radius, Paint paint) {
    if (form == Image::Form::Ellipse) {
        return Shape::Ellipse(rect.Center(), rect.Size() * 0.5f, paint);
    }
    const float most = std::min(rect.width, rect.height) * 0.5f;
    return Shape::RoundedRect(rect.Min(), rect.Size(), std::clamp(radius, 0.0f, most), paint);
}

} // namespace

Rect Image::SpriteRect(const Rect& rect) const {
    if (!preserveAspect || !sprite || sprite->Width() <= 0 || sprite->Height() <= 0 || rect.height <= 0.0f) {
        return rect;
    }
    const float pictureAspect = static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height());
    const float rectAspect = rect.width / rect.height;
    if (pictureAspect > rectAspect) {
        const float height = rect.width / pictureAspect;
        return {rect.x, rect.y + (rect.height - height) * 0.5f, rect.width, height};
    }
    const float width = rect.height * pictureAspect;
    return {rect.x + (rect.width - width) * 0.5f, rect.y, width, rect.height};
}

void Image::DrawSoftShadow(Renderer& renderer, const Rect& cast, float radius, float softness, float groupAlpha,
                           const DrawSettings& settings) const {
    // As if layers a little larger each and as faint as their share lay one over the other,
    // fading out over the softness round the edge of the cast rectangle; but drawn as the
    // middle, where all of them overlap, and thin bands round it, so the shadow of a large
    // panel costs about its own area in pixels rather than that area once for every layer.
    const float layerAlpha = shadowColor.a * groupAlpha / static_cast<float>(ShadowLayers);
    const auto overlapping = [layerAlpha](int layers) {
        return 1.0f - std::pow(1.0f - layerAlpha, static_cast<float>(layers));
    };
    const auto grow = [softness](int layer) {
        return softness * (static_cast<float>(layer) + 0.5f) / ShadowLayers - softness * 0.5f;
    };
    renderer.DrawShape(FormShape(form, Grown(cast, grow(0)), radius + grow(0),
                                 Paint::Solid(shadowColor.WithAlpha(overlapping(ShadowLayers)))),
                       Matrix4x4::Identity(), settings);
    const float band = softness / ShadowLayers;
    for (int i = 1; i < ShadowLayers; ++i) {
        const float middle = (grow(i - 1) + grow(i)) * 0.5f;
        Shape ring = FormShape(form, Grown(cast, middle), radius + middle, Paint::Solid(Color::White()));
        ring.fill.reset();
        ring.WithStroke(Paint::Solid(shadowColor.WithAlpha(overlapping(ShadowLayers - i))), band);
        renderer.DrawShape(ring, Matrix4x4::Identity(), settings);
    }
}

void Image::Draw(Renderer& renderer, const CanvasItem& item) {
    const Rect& rect = item.rect;
    if (rect.width <= 0.0f || rect.height <= 0.0f) {
        return;
    }
    const DrawSettings base = SettingsFor(item);
    const float radius = cornerRadius * item.scale;

    if (shadow && shadowColor.a > 0.0f) {
        const Rect cast{rect.x + shadowOffset.x * item.scale, rect.y + shadowOffset.y * item.scale, rect.width,
                        rect.height};
        const float softness = std::max(0.0f, shadowSoftness * item.scale);
        if (softness <= 0.0f) {
            renderer.DrawShape(FormShape(form, cast, radius, Paint::Solid(shadowColor.WithAlpha(shadowColor.a * item.alpha))),
                               Matrix4x4::Identity(), base);
        } else {
            DrawSoftShadow(renderer, cast, radius, softness, item.alpha, base);
        }
    }

    DrawSettings tinted = base;
    tinted.tint = DrawnColor(item.alpha);
    if (painter) {
        painter(renderer, rect, tinted);
    } else if (sprite) {
        const Rect where = SpriteRect(rect);
        renderer.DrawTexture(sprite, where.Min(), where.Size(), Matrix4x4::Identity(), tinted);
    } else if (fillCenter) {
        const Paint paint = gradient ? Paint::Linear({rect.x, rect.y + rect.height}, gradient->top, {rect.x, rect.y},
                                                     gradient->bottom)
                                     : Paint::Solid(Color::White());
        renderer.DrawShape(FormShape(form, rect, radius, paint), Matrix4x4::Identity(), tinted);
    }

    const float width = outlineWidth * item.scale;
    if (width > 0.0f && outlineColor.a > 0.0f) {
        // Inside the edge, so an outlined button is no larger than its rectangle.
        const Rect inset = Grown(rect, -width * 0.5f);
        Shape outline = FormShape(form, inset, radius - width * 0.5f, Paint::Solid(Color::White()));
        outline.fill.reset();
        outline.WithStroke(Paint::Solid(outlineColor * tint), width);
        DrawSettings stroked = base;
        stroked.tint = Color(1.0f, 1.0f, 1.0f, item.alpha);
        renderer.DrawShape(outline, Matrix4x4::Identity(), stroked);
    }
}

} // namespace Engine::UI
