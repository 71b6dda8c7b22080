/*
 * Fills one scene with samples of what the engine can draw, animate, play and click. Build makes
 * the camera and backdrop, then a canvas whose reference is passed on in Ui, and the later steps
 * add their samples and captions to it. World shapes and interface texts are placed separately but
 * must line up, which rests on the scale of 100 canvas pixels to a world unit and on both fit
 * components. The particle system is made before the buttons, because a click on Play sends a
 * burst through it. A missing sound file leaves the scene complete but silent.
 */
#include "app/ShowcaseScene.h"

#include "app/CameraFit.h"
#include "app/CanvasFit.h"
#include "app/FocusRing.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Files.h"
#include "engine/platform/TextResources.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Paint;
using Engine::Shape;
using Engine::Vector2;
using Engine::Vector3;
using Style = Engine::FontLibrary::Style;
using Horizontal = Engine::TextSettings::Horizontal;
namespace UI = Engine::UI;

constexpr float Pi = 3.14159265f;
// The layout is drawn up on a 1280 x 720 canvas; one world unit is 100 of its pixels, and the
// world's origin is the canvas's centre.
const Vector2 CanvasCentre{640.0f, 360.0f};

// Counted from the positive x axis towards positive y: Polar(90, 0.6) is (0, 0.6), straight up.
Vector2 Polar(float degrees, float radius) {
    return {std::cos(degrees * Pi / 180.0f) * radius, std::sin(degrees * Pi / 180.0f) * radius};
}

// A factor above 1 lightens and one below darkens; the opacity is kept. Channels stop at 1: 0.9 *
// 1.18 = 1.062 becomes 1.
Color Shade(Color color, float factor) {
    return {std::min(1.0f, color.r * factor), std::min(1.0f, color.g * factor), std::min(1.0f, color.b * factor), color.a};
}

// The orders used here are -10 for the backdrop, 0 for the gallery, 5 for the lily pad, 7 for the
// base of the sparks and 8 for the sparks. A new object has to fit into that row.
GameObject& Shapes(const std::string& name, Vector3 at, std::vector<Shape> shapes, int order = 0) {
    GameObject& object = GameObject::Create(name);
    object.Transform().SetLocalPosition(at);
    auto& renderer = object.AddComponent<Engine::ShapeRenderer>(std::move(shapes));
    renderer.settings.order = order;
    return object;
}

// What the UI is made with: the canvas to put it on and the fonts.
struct Ui {
    // Both members are references, so a Ui must not outlive the canvas or the fonts; it is meant
    // to be passed down while the scene is built.
    UI::RectTransform& canvas;
    Engine::FontLibrary& fonts;
};

// A rectangle of the layout by its bottom-left corner and size, held to the canvas's centre.
UI::RectTransform& Place(UI::RectTransform& parent, const std::string& name, Vector2 min, Vector2 size) {
    UI::RectTransform& rect = UI::RectTransform::Create(name, parent);
    // Both anchors are the same point, so sizeDelta is the size itself and not a difference from
    // the parent's size.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.pivot = {0.0f, 0.0f};
    // Layout coordinates start at the bottom left, anchored ones at the centre: the corner (0, 0)
    // becomes (-640, -360).
    rect.anchoredPosition = min - CanvasCentre;
    rect.sizeDelta = size;
    return rect;
}

// Puts one unwrapped line of text on the canvas, centred vertically in its rectangle. The returned
// reference lets the caller add colours or an outline afterwards.
UI::Text& Label(const Ui& ui, const std::string& name, const std::string& text, Style style, float size, Vector2 min,
                Vector2 rectSize, Horizontal horizontal = Horizontal::Left) {
    UI::RectTransform& rect = Place(ui.canvas, name, min, rectSize);
    auto& label = rect.GameObject().AddComponent<UI::Text>();
    label.text = text;
    label.font = ui.fonts.Get(style);
    label.fontSize = size;
    label.horizontal = horizontal;
    label.vertical = Engine::TextSettings::Vertical::Middle;
    label.wrap = false;
    return label;
}

// A caption under a shape at world x, y.
void Caption(const Ui& ui, const std::string& text, float worldX, float worldY) {
    // Turns the world point into canvas pixels and takes off half of the 140 x 24 rectangle to
    // centre it. World (-5.35, 0.93) is canvas (105, 453), so the corner lies at (35, 441).
    UI::Text& label = Label(ui, "Caption " + text, text, Style::Body, 15.0f,
                            CanvasCentre + Vector2{worldX * 100.0f - 70.0f, worldY * 100.0f - 12.0f}, {140.0f, 24.0f},
                            Horizontal::Center);
    label.color = Color::Hex(0xBFE3DD);
}

// Assembles a button from a face, a focus ring and a label. The last two are children of the face,
// so they follow its rectangle, and the outline and text edge are shades of the one base colour.
UI::Button& MakeButton(const Ui& ui, const std::string& name, const std::string& text, Vector2 min, Color base) {
    const Vector2 size{240.0f, 76.0f};
    UI::RectTransform& rect = Place(ui.canvas, name, min, size);
    GameObject& object = rect.GameObject();
    auto& face = object.AddComponent<UI::Image>();
    face.cornerRadius = 26.0f;
    face.gradient = UI::ColorGradient{Shade(base, 1.18f), Shade(base, 0.82f)};
    face.outlineColor = Shade(base, 0.6f);
    face.outlineWidth = 2.0f;
    face.shadow = true;

    UI::RectTransform& ringRect = UI::RectTransform::Create("Focus Ring", rect);
    // Negative insets make the ring 7 pixels larger on every side, 254 x 90 around a face of 240 x
    // 76. Its corner radius is 26 + 7 = 33, which keeps the two outlines parallel.
    ringRect.Stretch(-7.0f, -7.0f, -7.0f, -7.0f);
    auto& ring = ringRect.GameObject().AddComponent<UI::Image>();
    ring.cornerRadius = 33.0f;
    ring.fillCenter = false;
    ring.outlineColor = Color::Hex(0xFFE08A);
    ring.outlineWidth = 3.0f;
    // The ring reaches beyond the face and lies over it, so it must not catch the pointer itself.
    ring.raycastTarget = false;

    UI::RectTransform& labelRect = UI::RectTransform::Create("Label", rect);
    labelRect.Stretch();
    auto& label = labelRect.GameObject().AddComponent<UI::Text>();
    label.text = text;
    label.font = ui.fonts.Get(Style::Display);
    label.fontSize = 30.0f;
    label.wrap = false;
    label.outlineColor = Shade(base, 0.45f);
    label.outlineWidth = 2.0f;

    auto& button = object.AddComponent<UI::Button>();
    button.targetGraphic = Engine::Handle<UI::Graphic>(&face);
    button.scaleLook = true;
    // FocusRing finds the Button with GetComponent, so it has to sit on the button's object, while
    // the handle names the child it shows and hides.
    object.AddComponent<FocusRing>().ring = Engine::Handle<GameObject>(ringRect.GameObject());
    return button;
}

void Camera() {
    GameObject& object = GameObject::Create("Main Camera");
    object.SetTag(Engine::SceneCamera::MainCameraTag);
    object.Transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto& camera = object.AddComponent<Engine::SceneCamera>();
    camera.Camera().orthographic = true;
    // A starting value for the design size; CameraFit replaces it at its first late update.
    camera.Camera().orthographicSize = CameraFit::HalfHeight;
    camera.Camera().backgroundColor = Color::Hex(0x0A3440);
    object.AddComponent<CameraFit>();
}

void Backdrop() {
    std::vector<Shape> shapes;
    // The rim repeats the camera's background colour, so the disc has no visible edge.
    shapes.push_back(Shape::Circle({-3.0f, 0.0f}, 7.5f,
                                   Paint::Radial({-3.0f, 0.0f}, 7.5f, Color::Hex(0x155E63), Color::Hex(0x0A3440))));
    // The left panel spans x from -6.2 to -0.1 and the right one from 0.2 to 6.2, which leaves 0.2
    // free at both sides of the 6.4 half width. Both end at y = 2.65, below the title, whose
    // rectangle starts at canvas height 640, or world 2.8.
    Shape left = Shape::RoundedRect({-6.2f, -3.3f}, {6.1f, 5.95f}, 0.3f, Paint::Solid(Color{0.02f, 0.12f, 0.15f, 0.55f}));
    left.WithStroke(Paint::Solid(Color{0.55f, 0.85f, 0.8f, 0.35f}), 0.025f);
    Shape right = Shape::RoundedRect({0.2f, -3.3f}, {6.0f, 5.95f}, 0.3f, Paint::Solid(Color{0.02f, 0.12f, 0.15f, 0.55f}));
    right.WithStroke(Paint::Solid(Color{0.55f, 0.85f, 0.8f, 0.35f}), 0.025f);
    // push_back copies the shape, so the strokes have to be set before this.
    shapes.push_back(left);
    shapes.push_back(right);
    Shapes("Backdrop", {0.0f, 0.0f, 0.0f}, std::move(shapes), -10);
}

// Shows eight kinds of shape in two rows of four, with captions 0.82 below their centres.
void ShapeGallery(const Ui& ui) {
    const float top = 1.75f;
    const float bottom = 0.15f;
    // Columns are 1.4 units apart, or 140 pixels, exactly the width of a caption, so neighbouring
    // captions touch but do not overlap.
    const float columns[] = {-5.35f, -3.95f, -2.55f, -1.15f};

    std::vector<Vector2> hexagon;
    for (int i = 0; i < 6; ++i) {
        // Starting at 90 degrees puts a corner at the top; the six steps of 60 go once round.
        hexagon.push_back(Polar(90.0f + 60.0f * static_cast<float>(i), 0.6f));
    }
    Shape hex = Shape::Polygon(hexagon, Paint::Linear({0.0f, -0.6f}, Color::Hex(0x1F8A70), {0.0f, 0.6f}, Color::Hex(0xBEF0C8)));
    hex.WithStroke(Paint::Solid(Color::Hex(0xF4FFF8)), 0.05f);
    Shapes("Hexagon", {columns[0], top, 0.0f}, {hex});
    Caption(ui, "polygon, stroke", columns[0], top - 0.82f);

    Shapes("Disc", {columns[1], top, 0.0f},
           {Shape::Circle({}, 0.56f, Paint::Radial({-0.18f, 0.18f}, 0.8f, Color::Hex(0xFFF1A8), Color::Hex(0xF08A24)))});
    Caption(ui, "radial gradient", columns[1], top - 0.82f);

    Shape card = Shape::RoundedRect({-0.58f, -0.45f}, {1.16f, 0.9f}, 0.24f,
                                    Paint::Linear({-0.58f, 0.0f}, Color::Hex(0x7B4BC4), {0.58f, 0.0f}, Color::Hex(0xF27BA8)));
    card.WithStroke(Paint::Solid(Color::Hex(0xFFE3F0)), 0.04f);
    Shapes("Card", {columns[2], top, 0.0f}, {card});
    Caption(ui, "rounded, linear", columns[2], top - 0.82f);

    std::vector<Vector2> star;
    std::vector<Color> starColors;
    const Color palette[] = {Color::Hex(0xFF5D73), Color::Hex(0xFFC145), Color::Hex(0x5CE1A5), Color::Hex(0x4EA8FF),
                             Color::Hex(0xB583FF)};
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart alternate between the outer radius 0.62 and the inner 0.27,
        // which gives five tips, the first pointing up.
        star.push_back(Polar(90.0f + 36.0f * static_cast<float>(i), i % 2 == 0 ? 0.62f : 0.27f));
        // A tip and the notch after it share a colour: points 0 and 1 take entry 0, points 8 and 9
        // entry 4. The list needs one colour for each point.
        starColors.push_back(palette[(i / 2) % 5]);
    }
    Shapes("Star", {columns[3], top, 0.0f}, {Shape::Polygon(star, starColors)});
    Caption(ui, "vertex colours", columns[3], top - 0.82f);

    Shape ellipse = Shape::Ellipse({}, {0.62f, 0.36f}, Paint::Solid(Color::Hex(0x6CCB5F)));
    ellipse.WithStroke(Paint::Solid(Color::Hex(0x1E5631)), 0.06f);
    Shapes("Ellipse", {columns[0], bottom, 0.0f}, {ellipse});
    Caption(ui, "ellipse", columns[0], bottom - 0.82f);

    Shapes("Sector", {columns[1], bottom, 0.0f},
           {Shape::Sector({}, 0.58f, 35.0f, 325.0f, Paint::Radial({}, 0.58f, Color::Hex(0x9BE37A), Color::Hex(0x2F8F46)))});
    Caption(ui, "sector", columns[1], bottom - 0.82f);

    Shapes("Arc", {columns[2], bottom, 0.0f},
           {Shape::Arc({}, 0.45f, -30.0f, 240.0f, 0.16f, Paint::Linear({-0.5f, 0.0f}, Color::Hex(0x59C3FF), {0.5f, 0.0f}, Color::Hex(0xA6F0FF)))});
    Caption(ui, "arc", columns[2], bottom - 0.82f);

    std::vector<Vector2> wave;
    // Both ends are included, so 24 steps give 25 points from x = -0.6 to 0.6. The sine runs from
    // -3.6 to 3.6 radians, a little more than one full wave.
    for (int i = 0; i <= 24; ++i) {
        const float x = -0.6f + 1.2f * static_cast<float>(i) / 24.0f;
        wave.push_back({x, 0.28f * std::sin(x * 6.0f)});
    }
    Shapes("Wave", {columns[3], bottom, 0.0f}, {Shape::Polyline(wave, 0.07f, Paint::Solid(Color::Hex(0xF4FFF8)))});
    Caption(ui, "polyline", columns[3], bottom - 0.82f);
}

// Lists the parts from back to front: a shadow, the pad, seven veins and a flower. The shadow is
// slightly larger than the pad and moved down and right, so it shows at the edge.
std::vector<Shape> LilyPad() {
    std::vector<Shape> shapes;
    shapes.push_back(Shape::Sector({0.03f, -0.05f}, 0.62f, 25.0f, 335.0f, Paint::Solid(Color{0.0f, 0.08f, 0.06f, 0.35f})));
    Shape pad = Shape::Sector({}, 0.6f, 25.0f, 335.0f, Paint::Radial({-0.1f, 0.1f}, 0.7f, Color::Hex(0x8FDB6A), Color::Hex(0x2E7D3A)));
    shapes.push_back(pad);
    for (int i = 0; i < 7; ++i) {
        // The veins run from 50 to 50 + 6 * 43 = 308 degrees, inside the pad's own limits of 25
        // and 335, so none crosses the notch.
        const float angle = 50.0f + 43.0f * static_cast<float>(i);
        shapes.push_back(Shape::Polyline({Polar(angle, 0.06f), Polar(angle, 0.5f)}, 0.025f, Paint::Solid(Color{0.85f, 1.0f, 0.75f, 0.45f})));
    }
    shapes.push_back(Shape::Circle({-0.12f, 0.1f}, 0.13f, Paint::Radial({-0.12f, 0.1f}, 0.13f, Color::Hex(0xFFFFFF), Color::Hex(0xF7A8C8))));
    return shapes;
}

// A figure of eight, turning as it goes: keys every second with the slopes of the sines, so
// the Hermite curves follow them closely.
std::shared_ptr<const Engine::AnimatorController> Drift(Vector2 centre) {
    constexpr float Length = 8.0f;
    // One full turn in the clip's length: 2 * Pi / 8, about 0.785 radians a second.
    constexpr float Omega = 2.0f * Pi / Length;
    const Vector2 extent{1.05f, 0.35f};
    Engine::AnimationCurve x;
    Engine::AnimationCurve y;
    // Nine keys, at 0 to 8 seconds. The last has the same position and slopes as the first, since
    // both sines have come full circle, so a repeat shows no jump.
    for (int i = 0; i <= 8; ++i) {
        const float t = static_cast<float>(i);
        // The derivative of extent.x * sin(Omega * t). At t = 0 it is 1.05 * 0.785, about 0.82
        // units a second.
        const float xSlope = extent.x * Omega * std::cos(Omega * t);
        // y swings twice for each swing of x, which draws the eight, and the doubled frequency
        // doubles the slope as well.
        const float ySlope = extent.y * 2.0f * Omega * std::cos(2.0f * Omega * t);
        // The same slope goes in on both sides of the key, so the curve has no kink there. At t =
        // 2 x is at its far right, centre.x + 1.05.
        x.AddKey({t, centre.x + extent.x * std::sin(Omega * t), xSlope, xSlope});
        y.AddKey({t, centre.y + extent.y * std::sin(2.0f * Omega * t), ySlope, ySlope});
    }
    auto clip = std::make_shared<Engine::AnimationClip>("Drift", true);
    clip->SetCurve(Engine::AnimationClip::PositionX, x);
    clip->SetCurve(Engine::AnimationClip::PositionY, y);
    // A straight line of one full turn over the length, so the pad ends at the angle it began
    // with.
    clip->SetCurve(Engine::AnimationClip::RotationZ, Engine::AnimationCurve::Linear(0.0f, 0.0f, Length, -360.0f));
    clip->SetLength(Length);
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddState("Drift", clip);
    return controller;
}

void Motion(const Ui& ui) {
    const Vector2 centre{-4.4f, -1.85f};
    GameObject& pad = Shapes("Lily Pad", {centre.x, centre.y, 0.0f}, LilyPad(), 5);
    // The curves hold positions with the centre already added, so Drift must get the same centre
    // as the pad. At t = 0 they give exactly the place where the pad was created.
    pad.AddComponent<Engine::Animator>(Drift(centre));
    Caption(ui, "animator", centre.x, -2.95f);
}

// Builds the fountain and its glowing base and returns the particle system, so that Buttons can
// add bursts to it.
Engine::ParticleSystem& Sparks(const Ui& ui) {
    GameObject& object = GameObject::Create("Sparks");
    object.Transform().SetLocalPosition({-1.5f, -2.7f, 0.0f});
    auto& sparks = object.AddComponent<Engine::ParticleSystem>();
    sparks.settings.order = 8;
    // At 50 a second and lives of 1 to 1.6 seconds, roughly 50 to 80 sparks are alive at once,
    // before any burst from a click.
    sparks.rateOverTime = 50.0f;
    sparks.startLifetime = {1.0f, 1.6f};
    sparks.startSpeed = {1.6f, 2.8f};
    sparks.startSize = {0.1f, 0.2f};
    sparks.angularVelocity = {-180.0f, 180.0f};
    sparks.startColors = {Color::Hex(0xFFF6C8), Color::Hex(0xFFD166), Color::Hex(0xFF9F43), Color::Hex(0xFFFFFF)};
    // Pulls the sparks back down. One sent straight up at the top speed of 2.8 rises 2.8 * 2.8 /
    // (2 * 2.2), about 1.8 units, to y = -0.9, which is below the gallery's lowest captions at
    // -0.67.
    sparks.gravity = {0.0f, -2.2f, 0.0f};
    sparks.shapeAngle = 22.0f;
    sparks.shapeRadius = 0.15f;
    sparks.look = Engine::ParticleSystem::Look::Star;
    sparks.sizeOverLifetime = Engine::AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.3f);
    sparks.colorOverLifetime = Engine::ColorGradient::FadeOut(0.4f);
    sparks.seed = 11;
    // Order 7 puts the glow just under the sparks at 8. Its outer colour has no opacity, so it
    // fades away towards the rim.
    Shapes("Sparks Base", {-1.5f, -2.75f, 0.0f},
           {Shape::Ellipse({}, {0.35f, 0.1f}, Paint::Radial({}, 0.35f, Color::Hex(0xFFD27A), Color{1.0f, 0.6f, 0.2f, 0.0f}))}, 7);
    Caption(ui, "particles", -1.5f, -3.05f);
    return sparks;
}

// Returns the canvas's rectangle, the parent of all labels and buttons. The scaler is added with
// CanvasFit because CanvasFit does nothing without it.
UI::RectTransform& MakeCanvas() {
    UI::Canvas& canvas = UI::Canvas::Create("Canvas");
    canvas.GameObject().AddComponent<UI::CanvasScaler>();
    canvas.GameObject().AddComponent<CanvasFit>();
    return UI::RectTransform::Of(canvas.GameObject());
}

// Fills the right panel with text samples. The panel covers canvas x from 660 to 1260, and the
// samples keep 20 pixels inside it, from 680 to 1240.
void Texts(const Ui& ui) {
    UI::Text& title = Label(ui, "Title", "Brenvik \u00b7 engine showcase", Style::Display, 46.0f, {40.0f, 640.0f},
                            {1200.0f, 70.0f});
    title.enableVertexGradient = true;
    title.colorGradient = {Color::Hex(0xFFF6C8), Color::Hex(0xF2B33D)};
    title.outlineColor = Color::Hex(0x3A2410);
    title.outlineWidth = 2.5f;

    const char* lines[] = {
        "English \u2014 A calm puzzle on a pond",
        "Nederlands \u2014 Een rustige puzzel op de vijver",
        "Fran\u00e7ais \u2014 Un casse-t\u00eate paisible sur l\u2019\u00e9tang",
        "Deutsch \u2014 Ein ruhiges R\u00e4tsel am Teich",
        "Espa\u00f1ol \u2014 Un acertijo tranquilo en el estanque",
    };
    // The bottom of the first row. Rows are 34 high and 38 apart, so the five start at 560, 522,
    // 484, 446 and 408, above the row of sizes, which ends at 378.
    float y = 560.0f;
    for (int i = 0; i < 5; ++i) {
        Label(ui, "Language " + std::to_string(i), lines[i], Style::Body, 22.0f, {680.0f, y}, {560.0f, 34.0f});
        y -= 38.0f;
    }
    // The size tags in the text set the sizes shown; the 24 passed here is the label's base size.
    Label(ui, "Sizes", "<size=16>small</size> <size=24>medium</size> <size=34>large</size> <size=46>huge</size>",
          Style::Display, 24.0f, {680.0f, 318.0f}, {560.0f, 60.0f});
    UI::Text& outlined = Label(ui, "Outlined", "Outline", Style::Display, 42.0f, {680.0f, 252.0f}, {250.0f, 60.0f});
    outlined.outlineColor = Color::Hex(0x1F6F8B);
    outlined.outlineWidth = 4.0f;
    UI::Text& gradient = Label(ui, "Gradient", "Gradient", Style::Display, 42.0f, {950.0f, 252.0f}, {280.0f, 60.0f});
    gradient.enableVertexGradient = true;
    gradient.colorGradient = {Color::Hex(0x9CF6FF), Color::Hex(0x3D7BFF)};
    Label(ui, "Colours", "<color=#FFD166>colour</color> <color=#EF476F>tags</color> and plain text", Style::Body,
          22.0f, {680.0f, 204.0f}, {560.0f, 34.0f});
}

// Takes the sound from the first data folder that has the file, and returns null after a warning
// when none has it. Callers must test the result.
std::shared_ptr<const Engine::AudioClip> LoadSound() {
    for (const std::string& root : Engine::TextResources::Roots()) {
        const std::string path = root + "/" + ShowcaseScene::SoundFile;
        if (Engine::Files::Exists(path)) {
            // The search ends at the first file found; later folders are not tried even if loading
            // it gives no clip.
            return Engine::AudioClip::LoadFile(path);
        }
    }
    Engine::Log::Warning(std::string("The showcase sound ") + ShowcaseScene::SoundFile +
                         " is not in the data folders; build the brenvik_audio target (it needs the Debian "
                         "packages libfluidsynth-dev and fluid-soundfont-gm) to hear it.");
    return nullptr;
}

// Makes the sound player, the click counter and two buttons, and connects Play to all of them.
// Settings has no listener and is there to show a second button and to give the focus somewhere to
// go.
void Buttons(const Ui& ui, Engine::ParticleSystem& sparks) {
    auto& player = GameObject::Create("Sound").AddComponent<Engine::AudioPlayer>();
    const std::shared_ptr<const Engine::AudioClip> clip = LoadSound();
    if (clip) {
        player.PlayOneShot(clip);
    }

    UI::Text& caption = Label(ui, "Caption", "Clicks: 0", Style::Body, 22.0f, {700.0f, 146.0f}, {520.0f, 34.0f},
                              Horizontal::Center);
    caption.color = Color::Hex(0xDFF7F0);

    UI::Button& play = MakeButton(ui, "PlayButton", "Play", {710.0f, 50.0f}, Color::Hex(0x3FA37A));
    MakeButton(ui, "SettingsButton", "Settings", {990.0f, 50.0f}, Color::Hex(0x3D7BC4));
    // There may be no event system; the buttons are then still made, but none is selected at the
    // start.
    if (UI::EventSystem* events = UI::EventSystem::Current()) {
        events->firstSelected = Engine::Handle<GameObject>(play.GameObject());
        events->SetSelectedGameObject(&play.GameObject());
    }

    // The listener runs long after this function has returned, so it captures pointers to the
    // components and not the local references. They are plain pointers, so the caption, sparks and
    // player must live as long as the listener can be called.
    UI::Text* text = &caption;
    Engine::ParticleSystem* fountain = &sparks;
    Engine::AudioPlayer* speaker = &player;
    // The count is on the heap because the lambda's captures are read-only in its body, and copies
    // of the listener would share the one number.
    auto clicks = std::make_shared<int>(0);
    play.onClick.AddListener(play, [text, fountain, speaker, clip, clicks] {
        // Counts first and then prints, so the first click shows "Clicks: 1".
        text->text = "Clicks: " + std::to_string(++*clicks);
        fountain->Emit(60);
        // The listener holds its own share of the clip, which keeps the sound loaded; without a
        // clip a click still counts and throws sparks.
        if (clip) {
            speaker->PlayOneShot(clip);
        }
    });
}

} // namespace

void ShowcaseScene::Register(Engine::SceneManager& scenes, Engine::FontLibrary& fonts) {
    // Captures the fonts by reference, so the font library must outlive the registration.
    scenes.Register(Name, [&fonts] { Build(fonts); });
}

void ShowcaseScene::Build(Engine::FontLibrary& fonts) {
    Camera();
    Backdrop();
    // The canvas has to exist before the steps below, since they place their captions on it. Both
    // references stay valid for the whole of Build.
    const Ui ui{MakeCanvas(), fonts};
    ShapeGallery(ui);
    Motion(ui);
    // Kept for Buttons, which hands it to the click listener.
    Engine::ParticleSystem& sparks = Sparks(ui);
    Texts(ui);
    Buttons(ui, sparks);
}
