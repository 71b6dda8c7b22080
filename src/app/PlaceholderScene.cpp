/*
 * Builds a scene of a camera, one glowing disc and a title over the whole canvas. Register stores
 * a function that calls Build, so nothing is created until the scene manager runs it. The fit
 * components on the camera and the canvas then adapt both to the window, so Build needs no screen
 * size.
 */
#include "app/PlaceholderScene.h"

#include "app/CameraFit.h"
#include "app/CanvasFit.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"

void PlaceholderScene::Register(Engine::SceneManager& scenes, Engine::FontLibrary& fonts) {
    // The function keeps a reference to the fonts, not a copy.
    scenes.Register(Name, [&fonts] { Build(fonts); });
}

void PlaceholderScene::Build(Engine::FontLibrary& fonts) {
    using Engine::Color;
    Engine::GameObject& cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject.SetTag(Engine::SceneCamera::MainCameraTag);
    cameraObject.Transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<Engine::SceneCamera>();
    camera.Camera().orthographic = true;
    camera.Camera().backgroundColor = Color::Hex(0x0A3440);
    // CameraFit sets the orthographic size, which is why none is given above.
    cameraObject.AddComponent<CameraFit>();

    Engine::GameObject& glow = Engine::GameObject::Create("Glow");
    // The rim has the same colour as the camera's background, so the glow fades out without a
    // visible edge.
    glow.AddComponent<Engine::ShapeRenderer>(std::vector<Engine::Shape>{Engine::Shape::Circle(
        {}, 6.0f, Engine::Paint::Radial({}, 6.0f, Color::Hex(0x1B6E70), Color::Hex(0x0A3440)))});

    Engine::UI::Canvas& canvas = Engine::UI::Canvas::Create("Canvas");
    canvas.GameObject().AddComponent<Engine::UI::CanvasScaler>();
    // CanvasFit looks for the scaler on its own object and does nothing without one, so both go on
    // the canvas.
    canvas.GameObject().AddComponent<CanvasFit>();
    Engine::UI::RectTransform& titleRect =
        Engine::UI::RectTransform::Create("Title", Engine::UI::RectTransform::Of(canvas.GameObject()));
    titleRect.Stretch();
    auto& title = titleRect.GameObject().AddComponent<Engine::UI::Text>();
    title.text = "Brenvik";
    title.font = fonts.Get(Engine::FontLibrary::Style::Display);
    title.fontSize = 120.0f;
    // The title stays on one line, however narrow its rectangle becomes.
    title.wrap = false;
    title.enableVertexGradient = true;
    title.colorGradient = {Color::Hex(0xF4FFF8), Color::Hex(0x9FE3C5)};
    title.outlineColor = Color::Hex(0x07262E);
    title.outlineWidth = 3.0f;
}
