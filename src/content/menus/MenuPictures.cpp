/*
 * Builds painters, functions that draw a picture into the rectangle they are handed. What a
 * painter needs is captured when it is made, while sizes are worked out from the rectangle at each
 * call, so a picture follows its widget when that is resized. Shapes are drawn back to front, so
 * the order of the draw calls decides what covers what.
 */
#include "content/menus/MenuPictures.h"

#include "content/look/Palette.h"
#include "content/look/PondShapes.h"
#include "engine/render/Renderer.h"

#include <cmath>

namespace Content {

namespace {

using Engine::Color;
using Engine::Paint;
using Engine::Shape;
using Engine::Vector2;

Shape Star(Vector2 centre, float radius, Paint fill) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = 90.0f + 36.0f * static_cast<float>(i);
        const float r = i % 2 == 0 ? radius : radius * 0.46f;
        points.push_back({centre.x + r * std::cos(angle * 0.0174533f), centre.y + r * std::sin(angle * 0.0174533f)});
    }
    return Shape::Polygon(points, fill);
}

} // namespace

Engine::UI::Image::Painter MenuPictures::Stars(int count) {
    return [count](Engine::Renderer& renderer, const Engine::UI::Rect& rect, const Engine::DrawSettings& settings) {
        // Room for three: the outer centres lie 2.1 radii from the middle and the rims add about
        // 1.07 on each side, 6.33 of the 6.4 radii allowed.
        const float radius = std::min(rect.width / 6.4f, rect.height / 2.2f);
        const Vector2 centre = rect.Center();
        for (int i = 0; i < count; ++i) {
            // Centres the row for its count: three stars sit at -2.1, 0 and 2.1 radii, two at
            // -1.05 and 1.05.
            const float offset = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * radius * 2.1f;
            const float lift = count == 3 && i == 1 ? radius * 0.25f : 0.0f;
            const Vector2 at{centre.x + offset, centre.y + lift};
            // The larger brown star goes first and a little lower, so the gold one leaves only a
            // rim of it, thicker below.
            renderer.DrawShape(Star({at.x, at.y - radius * 0.08f}, radius * 1.12f, Paint::Solid(Color::Hex(0x8A5A12, 0.55f))),
                               Engine::Matrix4x4::Identity(), settings);
            renderer.DrawShape(Star(at, radius, Paint::Linear({at.x, at.y + radius}, Color::Hex(0xFFE58A), {at.x, at.y - radius},
                                                              Color::Hex(0xF0A81E))),
                               Engine::Matrix4x4::Identity(), settings);
        }
    };
}

Engine::UI::Image::Painter MenuPictures::Padlock(Engine::Color color) {
    return [color](Engine::Renderer& renderer, const Engine::UI::Rect& rect, const Engine::DrawSettings& settings) {
        const float s = std::min(rect.width, rect.height);
        const Vector2 c = rect.Center();
        const Vector2 bodySize{s * 0.62f, s * 0.46f};
        renderer.DrawShape(Shape::Arc({c.x, c.y + s * 0.06f}, s * 0.2f, 0.0f, 180.0f, s * 0.085f, Paint::Solid(color)),
                           Engine::Matrix4x4::Identity(), settings);
        // The body's top is at 0.10 s above the centre and the arc's ends at 0.06 s, so the body
        // overlaps them and no gap shows.
        renderer.DrawShape(Shape::RoundedRect({c.x - bodySize.x * 0.5f, c.y - s * 0.36f}, bodySize, s * 0.08f, Paint::Solid(color)),
                           Engine::Matrix4x4::Identity(), settings);
        renderer.DrawShape(Shape::Circle({c.x, c.y - s * 0.15f}, s * 0.055f, Paint::Solid(Color{0.0f, 0.0f, 0.0f, 0.35f})),
                           Engine::Matrix4x4::Identity(), settings);
    };
}

// The shapes are made once and held by shared pointers, so copies of the painter share them. The
// twist is read at each call: its owner changes the number and the emblem turns. A null twist
// means no turn.
Engine::UI::Image::Painter MenuPictures::Emblem(std::shared_ptr<const float> twist) {
    const Palette& palette = Palette::ForDifficulty(0);
    auto pad = std::make_shared<PondShapes::Shapes>(PondShapes::LilyPad(palette, 4242u, 0.9f));
    auto body = std::make_shared<PondShapes::Shapes>(PondShapes::DragonflyBody(palette));
    auto wing = std::make_shared<PondShapes::Shapes>(PondShapes::DragonflyWing(palette, 0.5f, 0.14f));
    return [twist, pad, body, wing](Engine::Renderer& renderer, const Engine::UI::Rect& rect, const Engine::DrawSettings& settings) {
        const float unit = std::min(rect.width, rect.height) / 2.0f / 1.0f;
        const Vector2 c = rect.Center();
        const float angle = twist ? *twist : 0.0f;
        const Engine::Matrix4x4 place = Engine::Matrix4x4::Translate({c.x, c.y, 0.0f}) *
                                        Engine::Matrix4x4::Scale({unit, unit, 1.0f});
        // The pad turns against the dragonfly at half its angle: a twist of 10 puts the pad at -5
        // and the dragonfly at -18 degrees.
        const Engine::Matrix4x4 padTurn = place * Engine::Matrix4x4::Rotate(Engine::Quaternion::AngleAxis(-angle * 0.5f, {0, 0, 1}));
        for (const Shape& shape : *pad) {
            renderer.DrawShape(shape, padTurn, settings);
        }
        const Engine::Matrix4x4 fly = place * Engine::Matrix4x4::Rotate(Engine::Quaternion::AngleAxis(-28.0f + angle, {0, 0, 1})) *
                                      Engine::Matrix4x4::Scale({1.35f, 1.35f, 1.0f});
        // Each pair adds up to 180 degrees, which makes its second wing the mirror image of the
        // first across the body. The offsets set one pair higher on the body than the other.
        const float wingAngles[] = {-12.0f, 192.0f, 14.0f, 166.0f};
        const float wingOffsets[] = {0.11f, 0.11f, 0.04f, 0.04f};
        for (int i = 0; i < 4; ++i) {
            const Engine::Matrix4x4 w = fly * Engine::Matrix4x4::Translate({0.0f, wingOffsets[i], 0.0f}) *
                                        Engine::Matrix4x4::Rotate(Engine::Quaternion::AngleAxis(-wingAngles[i], {0, 0, 1}));
            for (const Shape& shape : *wing) {
                renderer.DrawShape(shape, w, settings);
            }
        }
        // Drawn last, so the body covers the wing roots.
        for (const Shape& shape : *body) {
            renderer.DrawShape(shape, fly, settings);
        }
    };
}

} // namespace Content
