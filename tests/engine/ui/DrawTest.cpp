/*
 * Checks what the UI canvases send to the render back end: draw order, opacity, clipping, shadow
 * shape, painter input and text size, and also how a picture is fitted into its rectangle. The
 * fixture's Frame runs one frame of the world into a NullBackend, whose batches the tests then
 * read. Drawn reduces them to colours in drawing order, so elements that must be told apart get
 * different colours. The y axis points up, so a shadow offset of -6 lies below.
 */
#include "UiWorld.h"

#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::NullBackend;

// What reached the back end, read back as the order of solid colours and their strongest alpha.
struct Drawn {
    std::vector<Color> colours; // first appearance order, alpha dropped
    std::vector<float> alphas;  // the strongest alpha seen per colour

    // Compares red, green and blue within 0.01 and ignores alpha, so a dimmed or fading colour
    // still counts as the same.
    static bool Same(const Color& a, const Color& b) {
        return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
    }

    // Walks batches and vertices in the order they are stored, so a colour's place in the list
    // tells when it was first drawn. A later vertex of a known colour can only raise its alpha,
    // and two elements of one colour merge into one entry.
    explicit Drawn(const NullBackend& backend) {
        for (const NullBackend::Batch& batch : backend.batches) {
            for (const Engine::Vertex& vertex : batch.vertices) {
                const auto found = std::find_if(colours.begin(), colours.end(),
                                                [&](const Color& c) { return Same(c, vertex.color); });
                if (found == colours.end()) {
                    colours.push_back(vertex.color.WithAlpha(1.0f));
                    alphas.push_back(vertex.color.a);
                } else {
                    float& alpha = alphas[static_cast<std::size_t>(found - colours.begin())];
                    alpha = std::max(alpha, vertex.color.a);
                }
            }
        }
    }
};

class DrawTest : public testing::Test {
protected:
    DrawTest() { canvasDrawing.AttachTo(renderSystem); }

    // One frame's batches; with no cameras in the scene they are all the canvases'.
    NullBackend& Frame() {
        // Old batches go first, so the result holds one frame only. The caller gets the fixture's
        // own back end, not a copy: the next call replaces what an earlier reference shows.
        backend.batches.clear();
        world.runtime.RunFrame();
        return backend;
    }

    // Order matters: renderSystem takes world.runtime and backend, and canvasDrawing refers into
    // world, so those must be built before them.
    UiWorld world{{800, 600}};
    NullBackend backend{800, 600};
    Engine::RenderSystem renderSystem{world.runtime, backend};
    Engine::UI::CanvasSystem& canvasDrawing = world.canvases;
};

TEST_F(DrawTest, CanvasesDrawBySortOrderAndElementsInHierarchyOrder) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    // The canvas with the higher sort order is made first, so drawing in creation order would put
    // red first and fail.
    Engine::UI::Canvas& top = world.MakeCanvas("Top", 1);
    UiWorld::MakeImage("Red", top.Transform(), 10, 10, 50, 50).color = red;
    Engine::UI::Canvas& bottom = world.MakeCanvas("Bottom", 0);
    Engine::UI::Image& panel = UiWorld::MakeImage("Green", bottom.Transform(), 0, 0, 400, 400);
    panel.color = green;
    UiWorld::MakeImage("Blue", panel.Transform(), 10, 10, 50, 50).color = blue;

    const Drawn drawn(Frame());
    ASSERT_EQ(drawn.colours.size(), 3u);
    EXPECT_TRUE(Drawn::Same(drawn.colours[0], green));
    EXPECT_TRUE(Drawn::Same(drawn.colours[1], blue));
    EXPECT_TRUE(Drawn::Same(drawn.colours[2], red));

    // The screen follows the back end once the canvases are drawn by the render system.
    backend.Resize(1024, 768);
    EXPECT_EQ(Engine::UI::CanvasSystem::ScreenSize(), (Engine::Vector2{1024, 768}));
}

TEST_F(DrawTest, GroupsDimTheirSubtreeAndHiddenThingsDrawNothing) {
    Engine::UI::Canvas& canvas = world.MakeCanvas();
    Engine::UI::Image& panel = UiWorld::MakeImage("Panel", canvas.Transform(), 0, 0, 400, 400);
    // The expected alpha is 0.8 * 0.5 = 0.4. The other three images are inactive, of zero width,
    // and in a group at alpha 0, and must leave no vertex of their colours behind.
    panel.color = {0, 1, 0, 0.8f};
    panel.GameObject().AddComponent<Engine::UI::CanvasGroup>().alpha = 0.5f;
    Engine::UI::Image& off = UiWorld::MakeImage("Off", canvas.Transform(), 0, 0, 10, 10);
    off.color = {1, 0, 0, 1};
    off.GameObject().SetActive(false);
    UiWorld::MakeImage("Empty", canvas.Transform(), 0, 0, 0, 10).color = {0, 0, 1, 1};
    Engine::UI::Image& faded = UiWorld::MakeImage("Faded", canvas.Transform(), 0, 0, 10, 10);
    faded.color = {1, 1, 0, 1};
    faded.GameObject().AddComponent<Engine::UI::CanvasGroup>().alpha = 0.0f;

    const Drawn drawn(Frame());
    ASSERT_EQ(drawn.colours.size(), 1u);
    EXPECT_NEAR(drawn.alphas[0], 0.4f, 0.01f);
}

TEST_F(DrawTest, AMaskClipsWhatItHolds) {
    Engine::UI::Canvas& canvas = world.MakeCanvas();
    Engine::UI::Image& view = UiWorld::MakeImage("View", canvas.Transform(), 100, 100, 200, 100);
    view.GameObject().AddComponent<Engine::UI::RectMask>();
    // Wider than the view (500 against 200) and drawn after it as its child, so the last batch is
    // this one and its clip must be the view's own rectangle.
    UiWorld::MakeImage("Inside", view.Transform(), 0, 0, 500, 50);

    const NullBackend& frame = Frame();
    ASSERT_FALSE(frame.batches.empty());
    const NullBackend::Batch& last = frame.batches.back();
    ASSERT_TRUE(last.clip.has_value());
    EXPECT_EQ(*last.clip, (Engine::ClipRect{100, 100, 200, 100}));
}

TEST_F(DrawTest, AVectorFillHasItsShadowBelowAndItsOutlineAbove) {
    Engine::UI::Canvas& canvas = world.MakeCanvas();
    Engine::UI::Image& card = UiWorld::MakeImage("Card", canvas.Transform(), 100, 100, 200, 100);
    card.color = {0, 1, 0, 1};
    card.cornerRadius = 24;
    card.shadow = true;
    card.shadowColor = {0, 0, 0, 0.5f};
    card.outlineColor = {0, 0, 1, 1};
    card.outlineWidth = 4;

    const Drawn drawn(Frame());
    ASSERT_EQ(drawn.colours.size(), 3u);
    EXPECT_TRUE(Drawn::Same(drawn.colours[0], {0, 0, 0, 1}));
    EXPECT_TRUE(Drawn::Same(drawn.colours[1], {0, 1, 0, 1}));
    EXPECT_TRUE(Drawn::Same(drawn.colours[2], {0, 0, 1, 1}));
    // Soft: no single layer of the shadow is as dark as the shadow colour.
    EXPECT_LT(drawn.alphas[0], 0.5f);
}

TEST_F(DrawTest, ASoftShadowCoversItsGrownFormOnceAndFadesToNothingAtItsEdge) {
    // Every triangle of the shadow's colour, with the box and the alpha range of its corners.
    struct Cover {
        // Sum of signed triangle areas. Overlapping triangles count twice, so the sum matches the
        // area of the form only if it is covered once; a triangle wound the other way would
        // subtract.
        double area = 0.0;
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        float strongest = 0.0f, edgeAlpha = 0.0f;
    };
    const auto shadowOf = [](const NullBackend& frame) {
        Cover cover;
        for (const NullBackend::Batch& batch : frame.batches) {
            for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
                const Engine::Vertex& a = batch.vertices[static_cast<std::size_t>(batch.indices[i])];
                const Engine::Vertex& b = batch.vertices[static_cast<std::size_t>(batch.indices[i + 1])];
                const Engine::Vertex& c = batch.vertices[static_cast<std::size_t>(batch.indices[i + 2])];
                // The first corner decides for the whole triangle. Shadows are black and the cards
                // green, and Same ignores alpha, so the faded edge is still counted.
                if (!Drawn::Same(a.color, Color::Black())) {
                    continue;
                }
                cover.area += 0.5 * ((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                     (c.position.x - a.position.x) * (b.position.y - a.position.y));
                for (const Engine::Vertex* v : {&a, &b, &c}) {
                    EXPECT_TRUE(std::isfinite(v->position.x) && std::isfinite(v->position.y));
                    cover.left = std::min(cover.left, v->position.x);
                    cover.right = std::max(cover.right, v->position.x);
                    cover.bottom = std::min(cover.bottom, v->position.y);
                    cover.top = std::max(cover.top, v->position.y);
                    cover.strongest = std::max(cover.strongest, v->color.a);
                    // Exact comparison works because right was just set by max and holds this very
                    // value if the vertex is the rightmost so far. Among vertices at the same x
                    // the last one decides.
                    if (v->position.x == cover.right) {
                        cover.edgeAlpha = v->color.a;
                    }
                }
            }
        }
        return cover;
    };
    struct Case {
        const char* name;
        Engine::UI::Image::Form form;
        float width, height, radius;
        double area; // of the form grown by half the softness (6)
    };
    constexpr double pi = 3.14159265358979;
    // Half the softness is 12 / 2 = 6 on each side: 200 x 100 becomes 212 x 112 and radius 24
    // becomes 30. Rounded corners take (4 - pi) * r * r from the box, which leaves about 22971 in
    // the first case. The last one becomes a 16 x 16 box with radius 8, which is a circle of about
    // 201.
    const Case cases[] = {
        {"rounded", Engine::UI::Image::Form::Rectangle, 200, 100, 24, 212.0 * 112.0 - (4.0 - pi) * 30.0 * 30.0},
        {"square", Engine::UI::Image::Form::Rectangle, 200, 100, 0, 212.0 * 112.0 - (4.0 - pi) * 6.0 * 6.0},
        {"ellipse", Engine::UI::Image::Form::Ellipse, 200, 100, 0, pi * 106.0 * 56.0},
        {"smaller than its softness", Engine::UI::Image::Form::Rectangle, 4, 4, 2, 16.0 * 16.0 - (4.0 - pi) * 8.0 * 8.0},
    };
    Engine::UI::Canvas& canvas = world.MakeCanvas();
    for (const Case& c : cases) {
        Engine::UI::Image& card = UiWorld::MakeImage(c.name, canvas.Transform(), 100, 100, c.width, c.height);
        card.form = c.form;
        card.color = {0, 1, 0, 1};
        card.cornerRadius = c.radius;
        card.shadow = true;
        card.shadowColor = {0, 0, 0, 0.5f};
        // Moves the shadow down by 6. With the growth of 6 this gives the edges checked below:
        // left 100 - 6 = 94, bottom 100 - 6 - 6 = 88, and top 100 + height, where the two cancel
        // out.
        card.shadowOffset = {0, -6};
        card.shadowSoftness = 12;

        const Cover cover = shadowOf(Frame());
        // Within what chords a quarter of a pixel inside the curves leave out.
        EXPECT_NEAR(cover.area, c.area, c.area * 0.01 + 6.0) << c.name;
        EXPECT_NEAR(cover.left, 94.0f, 0.25f) << c.name;
        EXPECT_NEAR(cover.right, 106.0f + c.width, 0.25f) << c.name;
        EXPECT_NEAR(cover.bottom, 88.0f, 0.25f) << c.name;
        EXPECT_NEAR(cover.top, 100.0f + c.height, 0.25f) << c.name;
        // Eight layers of a sixteenth each where all overlap, none at the outer edge.
        EXPECT_NEAR(cover.strongest, 1.0f - std::pow(1.0f - 0.5f / 8.0f, 8.0f), 0.001f) << c.name;
        EXPECT_FLOAT_EQ(cover.edgeAlpha, 0.0f) << c.name;
        // The cards cast shadows of one colour, so a card left active would add its area to the
        // next case's Cover.
        card.GameObject().SetActive(false);
    }
}

TEST(ImageTest, PreserveAspectCentresThePictureInsideItsRectangle) {
    struct Case {
        int pictureWidth, pictureHeight;
        Engine::UI::Rect expected;
    };
    const Case cases[] = {
        {100, 100, {150, 100, 100, 100}}, // square in a wide rectangle: full height, centred
        {400, 100, {100, 125, 200, 50}},  // wider than the rectangle: full width, centred
        {200, 100, {100, 100, 200, 100}}, // the same shape: all of it
    };
    // SpriteRect works on the rectangle passed in, so the image's own 10 x 10 plays no part. The
    // picture is scaled by the smaller of the two side ratios: 400 x 100 gives min(0.5, 1), hence
    // 200 x 50, moved up by (100 - 50) / 2 = 25.
    const Engine::UI::Rect rect{100, 100, 200, 100};
    UiWorld world;
    Engine::UI::Image& image = UiWorld::MakeImage("Picture", world.MakeCanvas().Transform(), 0, 0, 10, 10);
    image.preserveAspect = true;
    for (const Case& c : cases) {
        image.sprite = Engine::Texture::Create(Engine::Image(c.pictureWidth, c.pictureHeight));
        EXPECT_EQ(image.SpriteRect(rect), c.expected) << c.pictureWidth << "x" << c.pictureHeight;
    }
    image.preserveAspect = false;
    EXPECT_EQ(image.SpriteRect(rect), rect);
}

TEST_F(DrawTest, APainterDrawsInTheScreenRectangleWithTheLookAsTint) {
    Engine::UI::Canvas& canvas = world.MakeCanvas();
    // An 800 x 600 screen on a 400 x 300 reference gives a scale of 2, so the icon's {10, 20, 30,
    // 40} reaches the painter as {20, 40, 60, 80}.
    canvas.GameObject().AddComponent<Engine::UI::CanvasScaler>().referenceResolution = {400, 300};
    Engine::UI::Image& icon = UiWorld::MakeImage("Icon", canvas.Transform(), 10, 20, 30, 40);
    icon.color = {1, 0.5f, 1, 1};
    icon.tint = {0.5f, 1, 1, 1};
    icon.GameObject().AddComponent<Engine::UI::CanvasGroup>().alpha = 0.5f;
    std::vector<Engine::UI::Rect> rects;
    std::vector<Color> tints;
    // The tint handed over is color times tint, channel by channel, with the group's alpha
    // applied: 1 * 0.5, 0.5 * 1, 1 * 1 and 1 * 0.5.
    icon.painter = [&](Engine::Renderer&, const Engine::UI::Rect& rect, const Engine::DrawSettings& settings) {
        rects.push_back(rect);
        tints.push_back(settings.tint);
    };
    Frame();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], (Engine::UI::Rect{20, 40, 60, 80}));
    EXPECT_EQ(tints[0], (Color{0.5f, 0.5f, 1, 0.5f}));
}

TEST_F(DrawTest, TextSizesGrowWithTheCanvasScale) {
    Engine::FontLibrary fonts;
    const std::shared_ptr<Engine::Font> font = fonts.Get(Engine::FontLibrary::Style::Body);
    if (font->Empty()) {
        GTEST_SKIP() << "no body font installed";
    }
    Engine::UI::Canvas& canvas = world.MakeCanvas();
    Engine::UI::CanvasScaler& scaler = canvas.GameObject().AddComponent<Engine::UI::CanvasScaler>();
    scaler.referenceResolution = {800, 600};
    Engine::UI::RectTransform& box = Engine::UI::RectTransform::Create("Label", &canvas.Transform());
    box.Stretch();
    Engine::UI::Text& label = box.GameObject().AddComponent<Engine::UI::Text>();
    label.font = font;
    label.text = "Hill";
    label.fontSize = 40;

    // Draws one frame per call and measures the height spanned by the textured vertices, which
    // belong to the label alone. With none, the result is -2e9, which the check against 10 below
    // rejects.
    const auto glyphHeight = [this] {
        float low = 1e9f, high = -1e9f;
        for (const NullBackend::Batch& batch : Frame().batches) {
            if (batch.textureId == 0) {
                continue;
            }
            for (const Engine::Vertex& vertex : batch.vertices) {
                low = std::min(low, vertex.position.y);
                high = std::max(high, vertex.position.y);
            }
        }
        return high - low;
    };
    const float atReference = glyphHeight();
    ASSERT_GT(atReference, 10.0f);
    backend.Resize(1600, 1200);
    EXPECT_NEAR(glyphHeight() / atReference, 2.0f, 0.15f);
}

TEST_F(DrawTest, APulsingTextDrawsItsGlyphsScaledAndMakesSharpOnesWhereItRests) {
    Engine::FontLibrary fonts;
    const std::shared_ptr<Engine::Font> font = fonts.Get(Engine::FontLibrary::Style::Body);
    if (font->Empty()) {
        GTEST_SKIP() << "no body font installed";
    }
    Engine::UI::Canvas& canvas = world.MakeCanvas();
    Engine::UI::RectTransform& box = Engine::UI::RectTransform::Create("Label", &canvas.Transform());
    box.Stretch();
    Engine::UI::Text& label = box.GameObject().AddComponent<Engine::UI::Text>();
    label.font = font;
    label.text = "Hill";
    label.fontSize = 60;

    // The texture coordinates serve as a fingerprint: equal lists mean that the same glyph
    // pictures were drawn, whatever their size on screen.
    struct Seen {
        float width = 0.0f;
        std::vector<Engine::Vector2> uvs;
    };
    // Each call is also one frame for the text, so the number of calls at one scale decides
    // whether the text counts as resting.
    const auto draw = [&](float scale) {
        box.lookScale = {scale, scale};
        Seen seen;
        float low = 1e9f;
        float high = -1e9f;
        for (const NullBackend::Batch& batch : Frame().batches) {
            for (const Engine::Vertex& vertex : batch.vertices) {
                low = std::min(low, vertex.position.x);
                high = std::max(high, vertex.position.x);
                seen.uvs.push_back(vertex.uv);
            }
        }
        seen.width = high - low;
        return seen;
    };
    const Seen rest = draw(1.0f);
    ASSERT_GT(rest.width, 20.0f);
    // A pulse: the glyphs made for the resting size, drawn bigger.
    Seen peak;
    // A new scale on each frame keeps the text from settling: the coordinates stay the same while
    // the width grows with the scale.
    for (const float scale : {1.02f, 1.04f, 1.06f, 1.08f}) {
        peak = draw(scale);
        EXPECT_EQ(peak.uvs, rest.uvs) << "scale " << scale;
    }
    EXPECT_NEAR(peak.width / rest.width, 1.08f, 0.01f);
    // Held at the new scale, it gets glyphs of that size.
    for (int frame = 0; frame < Engine::UI::Text::settleFrames; ++frame) {
        draw(1.08f);
    }
    const Seen settled = draw(1.08f);
    EXPECT_NE(settled.uvs, rest.uvs);
    EXPECT_NEAR(settled.width / rest.width, 1.08f, 0.03f);
    // A jump far beyond the span is drawn from glyphs made at once.
    EXPECT_NE(draw(1.5f).uvs, settled.uvs);
}

} // namespace
