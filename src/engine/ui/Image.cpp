#include "engine/ui/Image.h"

#include "engine/render/DrawSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Geometry.h"
#include "engine/render/Shape.h"
#include "engine/render/Tessellator.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine::UI {

namespace {

// Layers of a soft shadow: enough that the steps do not show at the sizes menus use.
constexpr int ShadowLayers = 8;
// Bands the fade of a shadow is drawn in, each with its alpha blended across it: the layers'
// alpha is so close to a straight line over their count that more bands change no pixel.
constexpr int ShadowBands = 2;
static_assert(ShadowLayers % ShadowBands == 0);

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

// The outline of the form grown by an amount (shrunk when it is below zero), counter-clockwise
// from the same place with the same number of points whatever the amount, so outlines a band
// apart can be joined into rings. A rectangle's corner shrunk to nothing keeps a trace of a
// radius, and so its points.
std::vector<Vector2> ShadowOutline(Image::Form form, const Rect& rect, float radius, float grownBy, int segments) {
    constexpr float leastCorner = 1e-3f;
    const Rect grown = Grown(rect, grownBy);
    const Vector2 size{std::max(grown.width, 2.0f * leastCorner), std::max(grown.height, 2.0f * leastCorner)};
    const Paint unused = Paint::Solid(Color::White());
    if (form == Image::Form::Ellipse) {
        return Shape::Ellipse(rect.Center(), size * 0.5f, unused).Outline(segments);
    }
    const float corner = std::max(radius + grownBy, leastCorner);
    return Shape::RoundedRect(rect.Center() - size * 0.5f, size, corner, unused).Outline(segments);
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
    // fading out over the softness round the edge of the cast rectangle. Drawn as one mesh: the
    // middle, where all of them overlap, and rings of outlines a band apart, each with the
    // alpha of the layers it lies inside, so the shadow costs its area in pixels once and a
    // few triangles a band, and its faded edge needs no anti-aliasing of its own.
    const float layerAlpha = shadowColor.a * groupAlpha / static_cast<float>(ShadowLayers);
    const auto overlapping = [layerAlpha](int layers) {
        return 1.0f - std::pow(1.0f - layerAlpha, static_cast<float>(layers));
    };
    const float band = softness / ShadowBands;
    const float curve = form == Form::Ellipse ? std::max(cast.width, cast.height) * 0.5f
                                              : std::clamp(radius, 0.0f, std::min(cast.width, cast.height) * 0.5f);
    const int segments = Tessellator::SegmentsForRadius(curve + softness * 0.5f);
    Geometry mesh;
    for (int ring = 0; ring <= ShadowBands; ++ring) {
        const Color color = shadowColor.WithAlpha(overlapping(ShadowLayers - ring * (ShadowLayers / ShadowBands)));
        for (const Vector2 point : ShadowOutline(form, cast, radius, band * static_cast<float>(ring) - softness * 0.5f, segments)) {
            mesh.Add(point, color);
        }
    }
    const int count = static_cast<int>(mesh.vertices.size()) / (ShadowBands + 1);
    mesh.Add(cast.Center(), shadowColor.WithAlpha(overlapping(ShadowLayers)));
    const int centre = static_cast<int>(mesh.vertices.size()) - 1;
    for (int k = 0; k < count; ++k) {
        const int next = (k + 1) % count;
        mesh.AddTriangle(centre, k, next);
        for (int ring = 0; ring < ShadowBands; ++ring) {
            const int inner = ring * count;
            const int outer = inner + count;
            mesh.AddTriangle(inner + k, outer + k, outer + next);
            mesh.AddTriangle(inner + k, outer + next, inner + next);
        }
    }
    renderer.DrawGeometry(mesh, nullptr, settings);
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
