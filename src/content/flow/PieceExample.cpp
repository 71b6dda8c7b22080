#include "content/flow/PieceExample.h"

#include "content/look/Palette.h"
#include "content/look/PondShapes.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/DrawSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace Content {

namespace {

using Engine::Vector2;
using Shapes = PondShapes::Shapes;

constexpr float examplePi = 3.14159265f;
// Centre to centre of neighbouring pads, in the pads' own units.
constexpr float step = 1.72f;

void DrawShapes(Engine::Renderer& renderer, const Shapes& shapes, Vector2 at, float unit, float degrees, float scale,
                const Engine::DrawSettings& settings) {
    const Engine::Matrix4x4 model = Engine::Matrix4x4::Translate({at.x, at.y, 0.0f}) *
                                    Engine::Matrix4x4::Rotate(Engine::Quaternion::Euler(0.0f, 0.0f, degrees)) *
                                    Engine::Matrix4x4::Scale({unit * scale, unit * scale, 1.0f});
    for (const Engine::Shape& shape : shapes) {
        renderer.DrawShape(shape, model, settings);
    }
}

Vector2 Around(Vector2 centre, int place, float turnedDegrees) {
    const float angle = (static_cast<float>(place) * 60.0f + turnedDegrees) * examplePi / 180.0f;
    return {centre.x + step * std::cos(angle), centre.y + step * std::sin(angle)};
}

// The eight places round two neighbouring pads, in order.
std::array<Vector2, 8> RoundTwo(Vector2 left, Vector2 right) {
    const Vector2 mid = Vector2::Lerp(left, right, 0.5f);
    const float up = step * 0.866f;
    return {Vector2{mid.x, mid.y + up}, Vector2{left.x - step * 0.5f, mid.y + up}, Vector2{left.x - step, mid.y},
            Vector2{left.x - step * 0.5f, mid.y - up}, Vector2{mid.x, mid.y - up}, Vector2{right.x + step * 0.5f, mid.y - up},
            Vector2{right.x + step, mid.y}, Vector2{right.x + step * 0.5f, mid.y + up}};
}

// Every pad of an example is the same pad turned to face its place, so when a turn's loop
// starts again each pad stands exactly where and as the next one stood: the loop has no seam.
struct Stage {
    Engine::Renderer& renderer;
    const Engine::DrawSettings& settings;
    Vector2 centre;
    float unit;
    const Palette& palette;

    void Pad(Vector2 at, unsigned seed, float degrees = 0.0f) const {
        DrawShapes(renderer, PondShapes::LilyPad(palette, seed), Place(at), unit, degrees, 1.0f, settings);
    }
    void On(const Shapes& shapes, Vector2 at, float scale = 1.0f, float degrees = 0.0f) const {
        DrawShapes(renderer, shapes, Place(at), unit, degrees, scale, settings);
    }
    Vector2 Place(Vector2 at) const { return {centre.x + at.x * unit, centre.y + at.y * unit}; }
};

// A turn around the locked stone is tried and refused: the ring starts, shakes and settles back.
void Lock(const Stage& stage, float seconds) {
    const float tried = std::clamp((seconds - 0.6f) / 0.9f, 0.0f, 1.0f);
    const float shake = std::sin(tried * examplePi * 6.0f) * (1.0f - tried) * 9.0f;
    for (int i = 0; i < 6; ++i) {
        stage.Pad(Around({}, i, shake), 40u, static_cast<float>(i) * 60.0f + shake);
    }
    stage.On(PondShapes::LockStone(stage.palette, 7u), {shake * 0.01f, 0.0f});
}

// One turn around either linked pad turns both rings the same way.
void Link(const Stage& stage, float seconds) {
    const float turned = PieceExample::TurnAt(seconds) * 60.0f;
    const std::array<Vector2, 2> centres{Vector2{-step * 1.5f, 0.0f}, Vector2{step * 1.5f, 0.0f}};
    for (std::size_t c = 0; c < centres.size(); ++c) {
        for (int i = 0; i < 6; ++i) {
            stage.Pad(Around(centres[c], i, turned), 60u, static_cast<float>(i) * 60.0f + turned);
        }
        stage.Pad(centres[c], 90u + static_cast<unsigned>(c));
        stage.On(PondShapes::LinkKnot(stage.palette), centres[c]);
    }
}

// A turn around the chain sends every pad round it one place along, the chain holding still.
void Chain(const Stage& stage, float seconds) {
    const float along = PieceExample::TurnAt(seconds);
    const Vector2 left{-step * 0.5f, 0.0f};
    const Vector2 right{step * 0.5f, 0.0f};
    const std::array<Vector2, 8> round = RoundTwo(left, right);
    for (std::size_t i = 0; i < round.size(); ++i) {
        const Vector2 from = round[i];
        const Vector2 to = round[(i + 1) % round.size()];
        stage.Pad(Vector2::Lerp(from, to, along), 20u);
    }
    for (const Vector2 link : {left, right}) {
        stage.Pad(link, 11u);
        stage.On(PondShapes::ChainLinks(stage.palette), link);
    }
}

// A move is made beside the nest, and then the plain pads around it hatch into owls.
void Nest(const Stage& stage, float seconds) {
    const float turned = PieceExample::TurnAt(seconds) * 60.0f;
    const float hatch = std::clamp((seconds - 1.9f) / 0.4f, 0.0f, 1.0f);
    const Shapes owl = PondShapes::Owl(stage.palette);
    for (int i = 0; i < 6; ++i) {
        const Vector2 at = Around({}, i, turned);
        stage.Pad(at, 70u, static_cast<float>(i) * 60.0f + turned);
        if (hatch > 0.0f) {
            stage.On(owl, at, 1.6f * hatch);
        }
    }
    stage.On(PondShapes::Nest(stage.palette, 5u), {});
}

} // namespace

float PieceExample::TurnAt(float seconds) {
    const float t = std::clamp((std::fmod(std::max(seconds, 0.0f), loopSeconds) - 0.6f) / 1.2f, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Engine::UI::Image::Painter PieceExample::For(int piece, std::shared_ptr<const float> clock) {
    return [piece, clock](Engine::Renderer& renderer, const Engine::UI::Rect& rect, const Engine::DrawSettings& settings) {
        const Palette& palette = Palette::ForDifficulty(std::clamp(piece + 1, 0, 4));
        renderer.DrawShape(Engine::Shape::RoundedRect(rect.Min(), rect.Size(), std::min(rect.width, rect.height) * 0.12f,
                                                      Engine::Paint::Linear({0.0f, rect.y + rect.height}, palette.waterTop,
                                                                            {0.0f, rect.y}, palette.waterDeep)),
                           Engine::Matrix4x4::Identity(), settings);
        // Wide enough for the widest example, two rings side by side.
        const float unit = std::min(rect.width / (step * 6.2f), rect.height / (step * 3.0f));
        const Stage stage{renderer, settings, rect.Center(), unit, palette};
        const float seconds = std::fmod(clock ? std::max(*clock, 0.0f) : stillSeconds, loopSeconds);
        switch (piece) {
        case 0:
            Lock(stage, seconds);
            break;
        case 1:
            Link(stage, seconds);
            break;
        case 2:
            Chain(stage, seconds);
            break;
        default:
            Nest(stage, seconds);
            break;
        }
    };
}

} // namespace Content
