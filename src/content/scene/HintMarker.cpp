/*
 * Shows the move the controller currently hints at. Awake builds the ring and, as its child, the
 * arrows, and leaves both hidden. Update then asks the controller every frame, switches the mark
 * on or off, moves it to the move's centre and turns the arrows, so no event has to be wired up.
 */
#include "content/scene/HintMarker.h"

#include "brenvik/board/Board.h"
#include "brenvik/game/BrenvikMaster.h"
#include "content/look/PondLayers.h"
#include "content/look/PondShapes.h"
#include "engine/core/Time.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <utility>
#include <vector>

namespace Content {

namespace {

constexpr float pi = 3.14159265358979f;

// Degrees run anticlockwise from the first axis: radius 1 at 90 degrees gives (0, 1).
Engine::Vector2 OnCircle(float radius, float degrees) {
    const float a = degrees * pi / 180.0f;
    return {radius * std::cos(a), radius * std::sin(a)};
}

// Two arcs opposite each other, each ending in a head pointing clockwise (falling angles) in
// the shape plane, as seen from above.
PondShapes::Shapes ClockwiseArrows(Engine::Color color) {
    PondShapes::Shapes shapes;
    const float r = HintMarker::arrowRadius;
    for (const float start : {150.0f, 330.0f}) {
        // The arcs span 150 to 50 and 330 to 230 degrees, and the head sits at the lower angle.
        const float end = start - 100.0f;
        shapes.push_back(Engine::Shape::Arc({0, 0}, r, end, start, 0.16f, Engine::Paint::Solid(color)));
        const Engine::Vector2 at = OnCircle(r, end);
        const Engine::Vector2 outward = OnCircle(1.0f, end);
        // The outward direction turned by -90 degrees, which is the way of falling angles. At 50
        // degrees outward is (0.64, 0.77) and ahead is (0.77, -0.64).
        const Engine::Vector2 ahead{outward.y, -outward.x};
        shapes.push_back(Engine::Shape::Polygon({at + outward * 0.22f, at + ahead * 0.34f, at - outward * 0.22f},
                                                Engine::Paint::Solid(color)));
    }
    return shapes;
}

Engine::ShapeRenderer& DrawHighlight(Engine::GameObject& object, PondShapes::Shapes shapes, int order) {
    auto& renderer = object.AddComponent<Engine::ShapeRenderer>(std::move(shapes));
    renderer.lieFlat = true;
    renderer.settings = {PondLayers::highlight, order, Engine::Color::White()};
    return renderer;
}

} // namespace

void HintMarker::Awake() {
    Engine::GameObject& mark = Engine::GameObject::Create("HintMark", &Transform());
    mark.Transform().SetLocalPosition({0.0f, 0.05f, 0.0f});
    const Engine::Color glow = Engine::Color::Hex(0xFFE27A);
    DrawHighlight(mark, PondShapes::GlowRing(0.8f, 0.22f, glow), 5);
    Engine::GameObject& arrows = Engine::GameObject::Create("HintArrows", &mark.Transform());
    DrawHighlight(arrows, ClockwiseArrows(Engine::Color::Hex(0xFFF3C4)), 6);
    mark.SetActive(false);
    _mark = &mark;
    _arrows = &arrows;
}

void HintMarker::Update() {
    const Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance();
    const Brenvik::PlayerMove* hint = master != nullptr ? master->ShownHint() : nullptr;
    if (!_mark || !_arrows) {
        return;
    }
    // Switches only on a change. The drift restarts when a hint appears, but runs on if one hint
    // directly replaces another.
    if (_mark->ActiveSelf() != (hint != nullptr)) {
        _mark->SetActive(hint != nullptr);
        _drift = 0.0f;
    }
    if (hint == nullptr) {
        return;
    }
    // SetPosition sets the world position, so the lift given in Awake has to be added again.
    _mark->Transform().SetPosition(Brenvik::Board::GridToWorld(hint->centre) + Engine::Vector3{0.0f, 0.05f, 0.0f});
    // Anticlockwise is the clockwise picture mirrored.
    _arrows->Transform().SetLocalScale({hint->clockwise ? 1.0f : -1.0f, 1.0f, 1.0f});
    // Wrapping at 360 keeps the float small and precise; at 40 degrees a second a turn takes nine
    // seconds.
    _drift = std::fmod(_drift + driftSpeed * static_cast<float>(Engine::Time::DeltaTime()), 360.0f);
    _arrows->Transform().SetLocalRotation(
        Engine::Quaternion::AngleAxis(hint->clockwise ? _drift : -_drift, Engine::Vector3::Up()));
}

} // namespace Content
