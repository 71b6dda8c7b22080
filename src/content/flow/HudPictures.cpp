/*
 * Makes the painters that draw the icons. Each function returns a closure that holds its colours
 * by value and does no drawing until the painter is called with a renderer and a rectangle. Every
 * size is then worked out as a fraction of that rectangle's shorter side, about its centre, so an
 * icon scales with its rectangle and keeps its proportions. Points are already in the rectangle's
 * coordinates, with y growing upwards, which is why the shapes go out with an identity matrix.
 */
#include "content/flow/HudPictures.h"

#include "engine/math/Matrix4x4.h"
#include "engine/render/DrawSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Content {

namespace {

// The shorter side is the unit for every icon: in a 200 by 80 rectangle the unit is 80, so the
// icon stays centred instead of stretching or spilling over the top.
float Side(const Engine::UI::Rect& rect) { return std::min(rect.width, rect.height); }

} // namespace

Engine::UI::Image::Painter HudPictures::Pause(Engine::Color color) {
    return [color](Engine::Renderer& renderer, const Engine::UI::Rect& rect, const Engine::DrawSettings& settings) {
        const float s = Side(rect);
        const Engine::Vector2 c = rect.Center();
        const Engine::Vector2 bar{s * 0.14f, s * 0.46f};
        // For a side of 100 the bars are 14 wide with centres 12 either side of the middle, which
        // leaves a gap of 10 between them.
        for (const float dx : {-s * 0.12f, s * 0.12f}) {
            renderer.DrawShape(Engine::Shape::RoundedRect({c.x + dx - bar.x * 0.5f, c.y - bar.y * 0.5f}, bar, bar.x * 0.4f,
                                                          Engine::Paint::Solid(color)),
                               Engine::Matrix4x4::Identity(), settings);
        }
    };
}

Engine::UI::Image::Painter HudPictures::Restart(Engine::Color color) {
    return [color](Engine::Renderer& renderer, const Engine::UI::Rect& rect, const Engine::DrawSettings& settings) {
        const float s = Side(rect);
        const Engine::Vector2 c = rect.Center();
        const float radius = s * 0.26f;
        // Sweeps 310 degrees and leaves a gap from 20 to 70. The end is written as 380 rather than
        // 20 so that it stays above the start.
        renderer.DrawShape(Engine::Shape::Arc(c, radius, 70.0f, 380.0f, s * 0.09f, Engine::Paint::Solid(color)),
                           Engine::Matrix4x4::Identity(), settings);
        // The arrow head where the arc ends, pointing on round the circle.
        const float end = 70.0f * 0.017453292f;
        // A point on the middle of the arc's stroke, with the angle turned into radians for cos
        // and sin. The 70 here has to match the arc's first angle, or the head comes away from the
        // ring.
        const Engine::Vector2 tip{c.x + radius * std::cos(end), c.y + radius * std::sin(end)};
        const float head = s * 0.13f;
        renderer.DrawShape(Engine::Shape::Polygon({{tip.x - head, tip.y + head * 0.9f},
                                                   {tip.x + head * 0.9f, tip.y + head * 0.1f},
                                                   {tip.x - head * 0.2f, tip.y - head * 0.9f}},
                                                  Engine::Paint::Solid(color)),
                           Engine::Matrix4x4::Identity(), settings);
    };
}

Engine::UI::Image::Painter HudPictures::Star(Engine::Color fill, Engine::Color rim) {
    return [fill, rim](Engine::Renderer& renderer, const Engine::UI::Rect& rect, const Engine::DrawSettings& settings) {
        const float outer = Side(rect) * 0.48f;
        const float inner = outer * 0.48f;
        const Engine::Vector2 c = rect.Center();
        std::vector<Engine::Vector2> points;
        // Ten corners 36 degrees apart, starting straight up at 90. Even ones lie on the outer
        // radius and odd ones on the inner, which gives five tips; for a side of 100 they reach 48
        // and the notches 23.04.
        for (int i = 0; i < 10; ++i) {
            const float angle = (90.0f + 36.0f * static_cast<float>(i)) * 0.017453292f;
            const float r = i % 2 == 0 ? outer : inner;
            points.push_back({c.x + r * std::cos(angle), c.y + r * std::sin(angle)});
        }
        Engine::Shape star = Engine::Shape::Polygon(points, Engine::Paint::Solid(fill));
        star.stroke = Engine::Paint::Solid(rim);
        star.strokeWidth = outer * 0.08f;
        renderer.DrawShape(star, Engine::Matrix4x4::Identity(), settings);
    };
}

namespace {

// The hooked arrow of undo (way -1, turning back to the left) and of redo (+1, its mirror).
Engine::UI::Image::Painter HookedArrow(Engine::Color color, float way) {
    return [color, way](Engine::Renderer& renderer, const Engine::UI::Rect& rect, const Engine::DrawSettings& settings) {
        const float s = Side(rect);
        const Engine::Vector2 c = rect.Center();
        const float radius = s * 0.2f;
        const float back = -way;
        const Engine::Vector2 hook{c.x + back * s * 0.04f, c.y - s * 0.02f};
        // The arc is the half circle on the side away from the head: -90 to 90, the right half,
        // for undo, and 90 to 270, the left half, for redo. Both have one end straight above the
        // hook's centre and the other straight below it, where the head and the tail join.
        const float from = back > 0.0f ? -90.0f : 90.0f;
        renderer.DrawShape(Engine::Shape::Arc(hook, radius, from, from + 180.0f, s * 0.09f, Engine::Paint::Solid(color)),
                           Engine::Matrix4x4::Identity(), settings);
        // The arrow head at the arc's upper end, pointing the arrow's way.
        const float top = hook.y + radius;
        const float head = s * 0.16f;
        // The base stands upright across the arc's upper end and the tip lies 1.2 heads out along
        // way, so the sign alone flips the triangle.
        renderer.DrawShape(Engine::Shape::Polygon({{hook.x + way * head * 1.2f, top}, {hook.x, top + head}, {hook.x, top - head}},
                                                  Engine::Paint::Solid(color)),
                           Engine::Matrix4x4::Identity(), settings);
        // The tail runs from the arc's lower end towards the side the head points to. A rectangle
        // is placed by its left edge, so undo starts 0.22 of the side further left to finish at
        // the hook, while redo starts there. Its height equals the arc's stroke width, and the
        // drop of half that height lines the two up.
        const float left = back > 0.0f ? hook.x - s * 0.22f : hook.x;
        renderer.DrawShape(Engine::Shape::RoundedRect({left, hook.y - radius - s * 0.045f}, {s * 0.22f, s * 0.09f},
                                                      s * 0.03f, Engine::Paint::Solid(color)),
                           Engine::Matrix4x4::Identity(), settings);
    };
}

} // namespace

Engine::UI::Image::Painter HudPictures::Undo(Engine::Color color) { return HookedArrow(color, -1.0f); }

Engine::UI::Image::Painter HudPictures::Redo(Engine::Color color) { return HookedArrow(color, 1.0f); }

Engine::UI::Image::Painter HudPictures::Hint(Engine::Color color) {
    return [color](Engine::Renderer& renderer, const Engine::UI::Rect& rect, const Engine::DrawSettings& settings) {
        const float s = Side(rect);
        const Engine::Vector2 c = rect.Center();
        // Raised by 0.08 so that bulb and base together reach 0.3 of the side both above and below
        // the centre.
        const Engine::Vector2 bulb{c.x, c.y + s * 0.08f};
        renderer.DrawShape(Engine::Shape::Circle(bulb, s * 0.22f, Engine::Paint::Solid(color)), Engine::Matrix4x4::Identity(),
                           settings);
        // The base's top edge lies at -0.1 and the bulb's lowest point at -0.14, so the two
        // overlap and read as one outline.
        renderer.DrawShape(Engine::Shape::RoundedRect({c.x - s * 0.11f, c.y - s * 0.3f}, {s * 0.22f, s * 0.2f}, s * 0.04f,
                                                      Engine::Paint::Solid(color)),
                           Engine::Matrix4x4::Identity(), settings);
        // The glow keeps its own colour whatever colour is asked for. It has to be drawn after the
        // bulb, which would otherwise cover it.
        renderer.DrawShape(Engine::Shape::Circle(bulb, s * 0.1f, Engine::Paint::Solid(Engine::Color::Hex(0xFFD54A))),
                           Engine::Matrix4x4::Identity(), settings);
    };
}

} // namespace Content
