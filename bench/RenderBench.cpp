/*
 * Times a full frame of 2D drawing, 2000 shapes under a camera followed by 40 lines of text in
 * screen space, through two back ends. Both cases share one routine that builds the scene, draws a
 * warm-up frame and then times repeated frames. With the null back end the result is the cost of
 * building the frame alone; the SDL case adds submission, so the difference between them is
 * roughly the price of handing geometry over.
 */
#include "engine/core/Log.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/SdlVideo.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/Utf8.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using Engine::Color;
using Engine::Paint;
using Engine::Shape;
using Engine::Vector2;

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr int ShapeCount = 2000;
// 40 lines of 50 characters.
constexpr int TextLines = 40;
// Mixes ASCII with accented letters and a dash, so decoding multi-byte characters is part of the
// text cost.
const std::string Line = "Größe der Seerosen: fünf — Niveau 12, étoile ñ ok.";

struct Scene {
    std::vector<Shape> shapes;
    Engine::Camera camera;

    Scene() {
        camera.position = {0, 12, 0};
        // Pitched 90 degrees to look straight down from height 12; DrawFrame turns the shapes by
        // the same rotation so they lie flat and face the camera.
        camera.rotation = Engine::Quaternion::Euler(90, 0, 0);
        camera.fieldOfView = 40;
        for (int i = 0; i < ShapeCount; ++i) {
            // A grid of 50 columns and 40 rows centred near the origin: x runs from -10 to 9.6 and
            // y from -6 to 5.7. Shape 53 is in column 3, row 1, at (-8.8, -5.7).
            const Vector2 at{static_cast<float>(i % 50) * 0.4f - 10.0f, static_cast<float>(i / 50) * 0.3f - 6.0f};
            // Adding 37 per shape gives each its own colour, and the top value still fits in 24
            // bits.
            const Color color = Color::Hex(0x2E8B57 + static_cast<std::uint32_t>(i * 37), 0.9f);
            // Cycles through four kinds, 500 of each, so neighbours in drawing order differ in
            // geometry and paint.
            switch (i % 4) {
            case 0:
                shapes.push_back(Shape::Circle(at, 0.18f, Paint::Radial(at, 0.18f, color, Color::White())));
                break;
            case 1:
                shapes.push_back(Shape::RoundedRect(at, {0.3f, 0.2f}, 0.05f, Paint::Solid(color)));
                break;
            case 2: {
                std::vector<Vector2> hexagon;
                for (int k = 0; k < 6; ++k) {
                    // Corners at 30, 90, and so on to 330 degrees, converted to radians.
                    const float a = (30.0f + 60.0f * static_cast<float>(k)) * 0.017453292f;
                    hexagon.push_back(at + Vector2{std::cos(a), std::sin(a)} * 0.17f);
                }
                shapes.push_back(Shape::Polygon(hexagon, Paint::Solid(color)).WithStroke(Paint::Solid(Color::White()), 0.02f));
                break;
            }
            default:
                shapes.push_back(Shape::Arc(at, 0.15f, 0, 270, 0.03f, Paint::Solid(color)));
                break;
            }
        }
    }
};

void DrawFrame(Engine::Renderer& renderer, Scene& scene, Engine::Font& font) {
    renderer.BeginCamera(scene.camera);
    const auto flat = Engine::Matrix4x4::Rotate(Engine::Quaternion::Euler(90, 0, 0));
    for (const Shape& shape : scene.shapes) {
        renderer.DrawShape(shape, flat);
    }
    // The camera pass is closed before the screen pass opens, and Present comes after both.
    renderer.End();
    renderer.BeginScreen();
    Engine::TextSettings settings;
    settings.fontSize = 22;
    settings.outlineWidth = 0;
    for (int i = 0; i < TextLines; ++i) {
        // Lines are 26 units apart, from y = 1040 for the first to 1040 - 39 * 26 = 26 for the
        // last, so all 40 fit within the height.
        Engine::TextRenderer::Draw(renderer, font, Line, settings, {20.0f, static_cast<float>(Height - 40 - i * 26)},
                                   {static_cast<float>(Width - 40), 26.0f});
    }
    renderer.End();
    renderer.Present();
}

void RunFrames(benchmark::State& state, Engine::RenderBackend& backend) {
    Engine::Log::SetMuted(true);
    Scene scene;
    Engine::FontLibrary library;
    auto font = library.Get(Engine::FontLibrary::Style::Body);
    Engine::Renderer renderer(backend);
    DrawFrame(renderer, scene, *font); // the glyph atlas fills on the first frame
    for (auto _ : state) {
        DrawFrame(renderer, scene, *font);
    }
    state.counters["shapes"] = ShapeCount;
    state.counters["batches"] = renderer.LastPassStats().batches;
    // Counts decoded characters rather than bytes, since the accented ones take several bytes
    // each: 40 lines of 50 make 2000, spaces included.
    state.counters["glyphs"] = static_cast<double>(TextLines) * static_cast<double>(Engine::Utf8::Decode(Line).size());
}

// Tessellation, sorting, batching and text layout alone.
void BM_BuildFrameNullBackend(benchmark::State& state) {
    Engine::NullBackend backend(Width, Height);
    backend.record = false;
    RunFrames(state, backend);
    // The extra 1 is the warm-up frame, whose triangles the back end counted as well.
    state.counters["triangles/frame"] = static_cast<double>(backend.triangles) / static_cast<double>(state.iterations() + 1);
}
BENCHMARK(BM_BuildFrameNullBackend)->Unit(benchmark::kMillisecond);

// The same through SDL's headless renderer: building plus submission to SDL_RenderGeometry.
void BM_BuildAndSubmitFrameHeadless(benchmark::State& state) {
    auto video = Engine::SdlVideo::Start({"bench", Width, Height, true, false, false});
    if (!video) {
        state.SkipWithError("no headless video");
        return;
    }
    state.SetLabel(video->DriverName());
    RunFrames(state, video->Backend());
}
BENCHMARK(BM_BuildAndSubmitFrameHeadless)->Unit(benchmark::kMillisecond);

} // namespace
