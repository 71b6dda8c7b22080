/*
 * Draws small scenes without a window and checks the pixels read back, which runs the path from
 * shapes, textures and text through the renderer to a real backend. Each pass is opened with
 * BeginCamera or BeginScreen and closed with End, and the pixels are read after the last pass.
 * Positions count from the bottom-left, both when drawing and in the image. DrawScene and
 * ExpectScene serve two tests, so that the video backend and the plain surface are held to the
 * same picture.
 */
#include "engine/render/Renderer.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlVideo.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextRenderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using Engine::Color;
using Engine::Paint;
using Engine::Shape;

// The tolerance of 0.02 is about 5 steps of 255, which leaves room for rounding in different
// drivers. Alpha is not compared.
void ExpectColor(const Engine::Image& image, int x, int y, Color expected, const char* what) {
    const Color actual = image.At(x, y);
    EXPECT_NEAR(actual.r, expected.r, 0.02f) << what << " at " << x << "," << y;
    EXPECT_NEAR(actual.g, expected.g, 0.02f) << what << " at " << x << "," << y;
    EXPECT_NEAR(actual.b, expected.b, 0.02f) << what << " at " << x << "," << y;
}

// A pond seen from above: a red square on the water at the world origin, a green disc in the
// screen's bottom-left corner, a blue bar across the top.
Engine::Image DrawScene(Engine::RenderBackend& backend) {
    Engine::Renderer renderer(backend);
    Engine::Camera camera;
    camera.orthographic = true;
    camera.orthographicSize = 5.0f;
    camera.position = {0, 10, 0};
    camera.rotation = Engine::Quaternion::Euler(90, 0, 0);
    camera.backgroundColor = Color::Hex(0x204060);
    renderer.BeginCamera(camera);
    // The polygon is defined in the xy plane; the same quarter turn as the camera's lays it flat
    // on the water, facing the view.
    const auto onWater = Engine::Matrix4x4::TRS({0, 0, 0}, Engine::Quaternion::Euler(90, 0, 0), {1, 1, 1});
    renderer.DrawShape(Shape::Polygon({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, Paint::Solid(Color::Hex(0xFF0000))), onWater);
    renderer.End();
    // Opened without a clear colour, as the camera's picture has to stay underneath: ExpectScene
    // still looks for the square and the water after this pass.
    renderer.BeginScreen();
    renderer.DrawShape(Shape::Circle({20, 20}, 15, Paint::Solid(Color::Hex(0x00FF00))));
    renderer.DrawShape(Shape::RoundedRect({0, 110}, {160, 10}, 3, Paint::Solid(Color::Hex(0x0000FF))));
    renderer.End();
    return renderer.ReadPixels();
}

void ExpectScene(const Engine::Image& frame) {
    // A failed assertion leaves this function only, which is enough to keep the samples below from
    // reading an image of the wrong size.
    ASSERT_EQ(frame.Width(), 160);
    ASSERT_EQ(frame.Height(), 120);
    // Pixel (80, 60) is the middle of the 160x120 frame. The square reaches from x = 68 to 92, so
    // the next sample, at 94, lies two pixels outside it.
    ExpectColor(frame, 80, 60, Color::Hex(0xFF0000), "the square at the world origin");
    // The square spans 2 of the 10 world units of height: 24 pixels around the centre.
    ExpectColor(frame, 80 + 14, 60, Color::Hex(0x204060), "water beside the square");
    ExpectColor(frame, 20, 20, Color::Hex(0x00FF00), "the disc, bottom-left (y up)");
    // The bar covers y from 110 to 120, and the sample is taken midway.
    ExpectColor(frame, 80, 115, Color::Hex(0x0000FF), "the bar at the top");
    ExpectColor(frame, 150, 10, Color::Hex(0x204060), "background");
    // The fringe: the disc's edge pixels blend, they are neither disc nor water.
    const Color edge = frame.At(20 + 15, 20);
    EXPECT_GT(edge.g, 0.1f);
    EXPECT_LT(edge.g, 0.9f);
}

// Mesa's GL libraries leak a little when SDL unloads them; under the leak checker that would be
// reported against this test, so sanitizer builds draw this scene in software only.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool LeakChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool LeakChecked = true;
#else
constexpr bool LeakChecked = false;
#endif
#else
// For compilers that have neither macro. __has_feature is tested for in a condition of its own,
// because a preprocessor without it could not parse the call.
constexpr bool LeakChecked = false;
#endif

TEST(HeadlessFrame, DrawsTheSceneAndWritesItAsPng) {
    Engine::SdlVideo::Options options{"test", 160, 120, true, false, false};
    options.acceleratedHeadless = !LeakChecked;
    auto video = Engine::SdlVideo::Start(options);
    ASSERT_TRUE(video) << "no headless video at all";
    // Puts the driver's name into the test report, so a failure can be matched to the backend that
    // drew the frame.
    RecordProperty("driver", video->DriverName());
    EXPECT_TRUE(video->Headless());
    EXPECT_EQ(video->Window(), nullptr);
    EXPECT_FALSE(video->IsMinimised());
    // The 120 rows are counted from the other end: 120 - 20 = 100, while x stays as it is.
    EXPECT_EQ(video->WindowToScreen(10, 20), (Engine::Vector2{10, 100})) << "top-left points to bottom-left pixels";
    const Engine::Image frame = DrawScene(video->Backend());
    ExpectScene(frame);
    const auto path = std::filesystem::temp_directory_path() / "brenvik_headless_frame.png";
    ASSERT_TRUE(frame.WritePng(path.string()));
    std::ifstream file(path, std::ios::binary);
    // Filled with zeros so that a file that is too short gives a mismatch instead of stray bytes.
    char signature[8] = {};
    file.read(signature, 8);
    // A PNG file starts with a byte that is not text, followed by the letters "PNG", hence the
    // offset of one.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
}

// Draws into a surface without starting any video first, so the scene can be checked where no
// video driver is available.
TEST(HeadlessFrame, SoftwareFallbackDrawsTheSameScene) {
    auto backend = Engine::SdlRenderer::ForSurface(160, 120);
    ASSERT_TRUE(backend);
    ExpectScene(DrawScene(*backend));
}

TEST(HeadlessFrame, RenderTextureIsDrawnByACameraThenShown) {
    auto backend = Engine::SdlRenderer::ForSurface(64, 64);
    ASSERT_TRUE(backend);
    Engine::Renderer renderer(*backend);
    Engine::Camera camera;
    camera.orthographic = true;
    // The camera is not turned and sits at y = 0, so the polygon's upper edge, also at y = 0,
    // falls on the middle of the texture.
    camera.position = {0, 0, -10};
    camera.backgroundColor = Color::Hex(0xFFFF00);
    camera.targetTexture = Engine::RenderTexture::Create(32, 32);
    renderer.BeginCamera(camera);
    // The lower half of the texture turns magenta.
    renderer.DrawShape(Shape::Polygon({{-10, -10}, {10, -10}, {10, 0}, {-10, 0}}, Paint::Solid(Color::Hex(0xFF00FF))));
    renderer.End();
    // The null target means the frame itself, so the texture filled by the pass above can now be
    // drawn from.
    renderer.BeginScreen(nullptr, Color::Black());
    // The 32x32 texture is stretched to 64x64, which puts the border between the colours at y =
    // 32. The samples at 50 and 12 are well away from it, and a picture turned upside down would
    // swap them.
    renderer.DrawTexture(camera.targetTexture, {0, 0}, {64, 64});
    renderer.End();
    const Engine::Image frame = renderer.ReadPixels();
    ExpectColor(frame, 32, 50, Color::Hex(0xFFFF00), "upper half keeps the camera's background");
    ExpectColor(frame, 32, 12, Color::Hex(0xFF00FF), "lower half stays lower");
}

TEST(HeadlessFrame, ProceduralTextureChangesShowOnTheNextDraw) {
    auto backend = Engine::SdlRenderer::ForSurface(8, 8);
    ASSERT_TRUE(backend);
    Engine::Renderer renderer(*backend);
    auto texture = Engine::Texture::Create(Engine::Image(1, 1, Color::Hex(0xFF0000)));
    texture->smooth = false;
    // The first round writes the colour the texture already has and draws it once. The second
    // edits it after that draw, so a backend that kept its earlier copy of the pixels would still
    // show red.
    for (Color expected : {Color::Hex(0xFF0000), Color::Hex(0x00FF00)}) {
        texture->EditPixels().Set(0, 0, expected);
        renderer.BeginScreen(nullptr, Color::Black());
        renderer.DrawTexture(texture, {0, 0}, {8, 8});
        renderer.End();
        ExpectColor(renderer.ReadPixels(), 4, 4, expected, "texture after edit");
    }
}

TEST(HeadlessFrame, TextInkLandsInsideItsRectangle) {
    auto backend = Engine::SdlRenderer::ForSurface(200, 60);
    ASSERT_TRUE(backend);
    Engine::FontLibrary library;
    auto font = library.Get(Engine::FontLibrary::Style::Display);
    // An empty font would draw nothing, and the count of ink on the left would then pass for the
    // wrong reason.
    ASSERT_FALSE(font->Empty());
    Engine::Renderer renderer(*backend);
    Engine::TextSettings settings;
    settings.fontSize = 28;
    settings.color = Color::Hex(0xFFFFFF);
    // The rectangle spans x from 100 to 200, so right alignment should set the text against the
    // frame's right edge.
    settings.horizontal = Engine::TextSettings::Horizontal::Right;
    renderer.BeginScreen(nullptr, Color::Black());
    Engine::TextRenderer::Draw(renderer, *font, "Éñß", settings, {100, 0}, {100, 60});
    renderer.End();
    const Engine::Image frame = renderer.ReadPixels();
    int inkLeft = 0;
    int inkRight = 0;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            // White text on black makes the red channel a measure of coverage: pixels more than
            // half covered count as ink, and faint edges do not.
            if (frame.At(x, y).r > 0.5f) {
                (x < 100 ? inkLeft : inkRight) += 1;
            }
        }
    }
    EXPECT_EQ(inkLeft, 0) << "nothing left of the rectangle";
    EXPECT_GT(inkRight, 150) << "the glyphs were uploaded and drawn";
}

TEST(HeadlessFrame, ClipRectangleIsMeasuredFromTheBottom) {
    auto backend = Engine::SdlRenderer::ForSurface(40, 40);
    ASSERT_TRUE(backend);
    Engine::Renderer renderer(*backend);
    Engine::DrawSettings clipped;
    // Covers y from 0 to 10 while the polygon fills the whole 40x40 frame. If it were measured
    // from the top it would cover y from 30 to 40, and the two samples below, at 5 and 30, would
    // swap colours.
    clipped.clip = Engine::ClipRect{0, 0, 40, 10};
    renderer.BeginScreen(nullptr, Color::Black());
    renderer.DrawShape(Shape::Polygon({{0, 0}, {40, 0}, {40, 40}, {0, 40}}, Paint::Solid(Color::White())),
                       Engine::Matrix4x4::Identity(), clipped);
    renderer.End();
    const Engine::Image frame = renderer.ReadPixels();
    ExpectColor(frame, 20, 5, Color::White(), "inside the clip, at the bottom");
    ExpectColor(frame, 20, 30, Color::Black(), "above the clip");
}

} // namespace
