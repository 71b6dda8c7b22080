/*
 * Supplies painters, closures that draw a picture into whatever rectangle they are handed. They
 * capture their few parameters by value and work out the layout anew at each paint, so they keep
 * no state between frames and follow a resized rectangle. Sizes come from a unit taken from the
 * shorter side, while positions are fractions of width and height. DrawAt carries the pond shapes
 * from world units into the rectangle, and the order of the draw calls decides what lies on top.
 */
#include "content/flow/FlowPictures.h"

#include "content/look/Palette.h"
#include "content/look/PondShapes.h"
#include "engine/core/Time.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/DrawSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Content {

namespace {

using Shapes = PondShapes::Shapes;

// Shapes in world units, centred on a point of the rectangle, `unit` pixels to a world unit.
void DrawAt(Engine::Renderer& renderer, const Shapes& shapes, Engine::Vector2 centre, float unit, float degrees,
            const Engine::DrawSettings& settings) {
    // Read from right to left: the shape is scaled about its own origin, turned, and moved last.
    // Another order would scale the centre's coordinates or swing the shape around the rectangle's
    // origin.
    const Engine::Matrix4x4 model =
        Engine::Matrix4x4::Translate({centre.x, centre.y, 0.0f}) *
        Engine::Matrix4x4::Rotate(Engine::Quaternion::Euler(0.0f, 0.0f, degrees)) *
        Engine::Matrix4x4::Scale({unit, unit, 1.0f});
    for (const Engine::Shape& shape : shapes) {
        renderer.DrawShape(shape, model, settings);
    }
}

void Water(Engine::Renderer& renderer, const Engine::UI::Rect& rect, const Palette& palette,
           const Engine::DrawSettings& settings) {
    // y grows upwards, so rect.y + rect.height is the top edge, where waterTop belongs, and rect.y
    // is the bottom with waterDeep.
    const Engine::Paint paint = Engine::Paint::Linear({0.0f, rect.y + rect.height}, palette.waterTop, {0.0f, rect.y},
                                                      palette.waterDeep);
    renderer.DrawShape(Engine::Shape::RoundedRect(rect.Min(), rect.Size(), 0.0f, paint), Engine::Matrix4x4::Identity(),
                       settings);
}

// A small repeatable scatter: the same seed always lays the pads out the same way.
float Scatter(unsigned seed, unsigned index) {
    // Seed and index are mixed by multiplying and shifting. The arithmetic is unsigned because
    // overflow then wraps in a defined way, and no state is kept, so the order of calls doesn't
    // matter.
    unsigned value = seed * 2654435761u + index * 40503u + 0x9E3779B9u;
    value ^= value >> 15;
    value *= 2246822519u;
    value ^= value >> 13;
    // The remainder runs from 0 to 9999, so the result goes from 0 to 0.9999 and never reaches 1.
    return static_cast<float>(value % 10000u) / 10000.0f;
}

} // namespace

// The seed feeds both the scatter and the pads' own shapes. Since it is captured, every repaint
// gives the same arrangement and the pads don't jump about from frame to frame.
Engine::UI::Image::Painter FlowPictures::PondVignette(int difficulty, unsigned seed) {
    return [difficulty, seed](Engine::Renderer& renderer, const Engine::UI::Rect& rect,
                              const Engine::DrawSettings& settings) {
        const Palette& palette = Palette::ForDifficulty(difficulty);
        Water(renderer, rect, palette, settings);
        // The shorter side counts as seven world units: a 1920 by 1080 rectangle gives 1080 / 7,
        // about 154 pixels to a unit.
        const float unit = std::min(rect.width, rect.height) / 7.0f;
        for (unsigned i = 0; i < 9; ++i) {
            // Pad centres stay between 8 and 92 percent of the width and between 10 and 90 percent
            // of the height. Each pad uses two scatter indices, 0 to 17 in all; sizes use 40 to 48
            // and angles 80 to 88, so no two properties share a number. More than 20 pads would
            // make the ranges meet.
            const Engine::Vector2 at{rect.x + rect.width * (0.08f + 0.84f * Scatter(seed, i * 2u)),
                                     rect.y + rect.height * (0.1f + 0.8f * Scatter(seed, i * 2u + 1u))};
            const float size = 0.7f + 0.5f * Scatter(seed, i + 40u);
            DrawAt(renderer, PondShapes::LilyPad(palette, seed + i, PondShapes::padRadius * size), at, unit,
                   360.0f * Scatter(seed, i + 80u), settings);
        }
        const Engine::Vector2 creatureAt{rect.x + rect.width * 0.3f, rect.y + rect.height * 0.42f};
        // Drawn after the scattered pads and before the creature, at the same place and unit, so
        // the creature sits on a pad of its own whatever the seed scattered there.
        DrawAt(renderer, PondShapes::LilyPad(palette, seed + 99u), creatureAt, unit * 1.3f, 0.0f, settings);
        DrawAt(renderer, PondShapes::Creature(difficulty, palette), creatureAt, unit * 1.3f, -25.0f, settings);
        const Engine::Vector2 dragonflyAt{rect.x + rect.width * 0.7f, rect.y + rect.height * 0.58f};
        DrawAt(renderer, PondShapes::LilyPad(palette, seed + 7u), dragonflyAt, unit * 1.2f, 40.0f, settings);
        const Shapes wing = PondShapes::DragonflyWing(palette, 0.9f, 0.22f);
        // One wing shape serves both sides: 160 degrees is 180 - 20, the mirror image of the first
        // angle. The body follows last and lies over the wings.
        DrawAt(renderer, wing, dragonflyAt + Engine::Vector2{0.0f, unit * 0.25f}, unit * 1.2f, 20.0f, settings);
        DrawAt(renderer, wing, dragonflyAt + Engine::Vector2{0.0f, unit * 0.25f}, unit * 1.2f, 160.0f, settings);
        DrawAt(renderer, PondShapes::DragonflyBody(palette), dragonflyAt, unit * 1.2f, 0.0f, settings);
        // Just the last difficulty gets a moon, near the upper right corner.
        if (difficulty == Palette::Count - 1) {
            DrawAt(renderer, PondShapes::Moon(palette, 0.6f), {rect.x + rect.width * 0.85f, rect.y + rect.height * 0.85f},
                   unit, 0.0f, settings);
        }
    };
}

Engine::UI::Image::Painter FlowPictures::Splash() {
    return [](Engine::Renderer& renderer, const Engine::UI::Rect& rect, const Engine::DrawSettings& settings) {
        // Two palettes are mixed on purpose: the water takes the last difficulty's colours, the
        // pad and the dragonfly take the first one's.
        const Palette& night = Palette::ForDifficulty(Palette::Count - 1);
        // On 1920 by 1080 the radius is 1152, a little more than the 1101 from the centre to a
        // corner, so the gradient still reaches into the corners.
        const Engine::Paint deep = Engine::Paint::Radial(rect.Center(), std::max(rect.width, rect.height) * 0.6f,
                                                         night.waterTop, night.waterDeep);
        renderer.DrawShape(Engine::Shape::RoundedRect(rect.Min(), rect.Size(), 0.0f, deep), Engine::Matrix4x4::Identity(),
                           settings);
        const Palette& morning = Palette::ForDifficulty(0);
        // Five units to the shorter side instead of the vignette's seven, which makes the single
        // motif larger.
        const float unit = std::min(rect.width, rect.height) / 5.0f;
        const Engine::Vector2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.58f};
        for (const Engine::Shape& glow : PondShapes::GlowRing(0.95f, 0.25f, morning.accent)) {
            renderer.DrawShape(glow,
                               Engine::Matrix4x4::Translate({centre.x, centre.y, 0.0f}) *
                                   Engine::Matrix4x4::Scale({unit, unit, 1.0f}),
                               settings);
        }
        DrawAt(renderer, PondShapes::LilyPad(morning, 3u), centre, unit, 15.0f, settings);
        const Shapes wing = PondShapes::DragonflyWing(morning, 0.95f, 0.24f);
        const Engine::Vector2 wings = centre + Engine::Vector2{0.0f, unit * 0.2f};
        DrawAt(renderer, wing, wings, unit, 25.0f, settings);
        DrawAt(renderer, wing, wings, unit, 155.0f, settings);
        // The second pair is 15 percent smaller and points slightly down: -15 and 195 degrees
        // mirror each other, as 25 and 155 do above.
        DrawAt(renderer, wing, wings, unit * 0.85f, -15.0f, settings);
        DrawAt(renderer, wing, wings, unit * 0.85f, 195.0f, settings);
        DrawAt(renderer, PondShapes::DragonflyBody(morning), centre, unit, 0.0f, settings);
    };
}

Engine::UI::Image::Painter FlowPictures::Spinner(Engine::Color color) {
    return [color](Engine::Renderer& renderer, const Engine::UI::Rect& rect, const Engine::DrawSettings& settings) {
        // The stroke is 0.22 of the radius, or 0.088 of the shorter side, so radius and full
        // stroke together come to 0.488 and stay within the half that is available.
        const float radius = std::min(rect.width, rect.height) * 0.4f;
        // 300 degrees a second is one turn in 1.2 seconds; at 2 seconds, 600 wraps to 240. The
        // remainder is taken in double before the cast to float, so the motion doesn't turn jerky
        // when the clock has grown large.
        const float turn = static_cast<float>(std::fmod(Engine::Time::UnscaledNow() * 300.0, 360.0));
        Engine::Color faint = color;
        // Alpha is multiplied rather than set, so the track stays in proportion when the given
        // colour is itself translucent.
        faint.a *= 0.25f;
        renderer.DrawShape(Engine::Shape::Arc(rect.Center(), radius, 0.0f, 360.0f, radius * 0.22f,
                                              Engine::Paint::Solid(faint)),
                           Engine::Matrix4x4::Identity(), settings);
        // Drawn over the faint full ring. The angle is negated, so the 100 degree arc travels
        // against the direction in which angles grow.
        renderer.DrawShape(Engine::Shape::Arc(rect.Center(), radius, -turn, -turn + 100.0f, radius * 0.22f,
                                              Engine::Paint::Solid(color)),
                           Engine::Matrix4x4::Identity(), settings);
    };
}

Engine::UI::Image::Painter FlowPictures::Disc(Engine::Color color) {
    return [color](Engine::Renderer& renderer, const Engine::UI::Rect& rect, const Engine::DrawSettings& settings) {
        // The diameter is the shorter side, so the disc stays round in an oblong rectangle and
        // doesn't fill its length.
        renderer.DrawShape(Engine::Shape::Circle(rect.Center(), std::min(rect.width, rect.height) * 0.5f,
                                                 Engine::Paint::Solid(color)),
                           Engine::Matrix4x4::Identity(), settings);
    };
}

} // namespace Content
