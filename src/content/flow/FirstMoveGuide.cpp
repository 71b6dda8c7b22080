/*
 * Shows a looping finger demonstration of one helpful move on the first level's board. Start
 * builds the finger and its press ring, then listens to the game master. BoardBuilt decides
 * whether the guide is wanted and takes the move from the solver; Update raises or lowers the
 * opacity; Place turns that opacity and the time since showing began into a pose. Hide merely
 * marks the guide as fading, and Update finishes the job, so a fade needs further frames to
 * complete.
 */
#include "content/flow/FirstMoveGuide.h"

#include "brenvik/board/Board.h"
#include "brenvik/game/BrenvikMaster.h"
#include "brenvik/rules/PuzzleSolver.h"
#include "content/look/PondLayers.h"
#include "content/look/PondShapes.h"
#include "engine/core/Time.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "vellmar/state/GameManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Content {

namespace {

constexpr float pi = 3.14159265358979f;

// A fingertip seen from above with the finger reaching down to the lower right of the screen;
// the tip is at the object's origin.
PondShapes::Shapes Finger() {
    const Engine::Color skin = Engine::Color::Hex(0xF4D7C1);
    const Engine::Color nail = Engine::Color::Hex(0xFBEDE3);
    const Engine::Color rim = Engine::Color::Hex(0x8A6250);
    PondShapes::Shapes shapes;
    // DropShadow returns a list, of which the first shape is taken. Shadow, finger and nail are
    // pushed from bottom to top.
    shapes.push_back(PondShapes::DropShadow({0.12f, -0.14f}, {0.36f, 0.36f}, 0.25f).front());
    // The centre is offset so that the tip meets the origin: a half-length of 0.62 turned by 35
    // degrees reaches about 0.36 left and 0.51 up, which from (0.32, -0.5) ends near (0, 0).
    // Change position, length and angle together.
    Engine::Shape body = PondShapes::TurnedEllipse({0.32f, -0.5f}, {0.2f, 0.62f}, 35.0f, Engine::Paint::Solid(skin));
    body.stroke = Engine::Paint::Solid(rim);
    body.strokeWidth = 0.03f;
    shapes.push_back(body);
    shapes.push_back(PondShapes::TurnedEllipse({0.09f, -0.13f}, {0.11f, 0.15f}, 35.0f, Engine::Paint::Solid(nail)));
    return shapes;
}

// Finger and ring share one layer, so the order decides between them: the finger at 2 lies over
// the ring at 1. The tint starts white and opaque, and SetOpacity later changes its alpha.
Engine::ShapeRenderer& Draw(Engine::GameObject& object, PondShapes::Shapes shapes, int order) {
    auto& renderer = object.AddComponent<Engine::ShapeRenderer>(std::move(shapes));
    renderer.lieFlat = true;
    renderer.settings = {PondLayers::particles, order, Engine::Color::White()};
    return renderer;
}

void SetOpacity(const Engine::Handle<Engine::GameObject>& object, float alpha) {
    if (!object) {
        return;
    }
    for (Engine::DrawableComponent* drawable : object->GetComponentsInChildren<Engine::DrawableComponent>(true)) {
        drawable->settings.tint.a = std::clamp(alpha, 0.0f, 1.0f);
    }
}

// Eases from 0 to 1 with no speed at either end, so the finger starts and stops softly: 0.25 gives
// about 0.16, 0.5 gives 0.5. Input outside 0..1 is clamped.
float Smooth(float t) {
    const float c = std::clamp(t, 0.0f, 1.0f);
    return c * c * (3.0f - 2.0f * c);
}

} // namespace

FirstMoveGuide::FirstMoveGuide(Engine::UI::CanvasGroup* tip) : _tip(tip) {}

void FirstMoveGuide::Start() {
    Engine::GameObject& finger = Engine::GameObject::Create("GuideFinger");
    Draw(finger, Finger(), 2);
    // As a child of the finger, the ring follows its position and scale without code of its own.
    Engine::GameObject& press = Engine::GameObject::Create("GuidePress", &finger.Transform());
    Draw(press, {PondShapes::RippleRing({0, 0}, 0.3f, 0.05f, Engine::Color::White().WithAlpha(0.9f))}, 1);
    finger.SetActive(false);
    _finger = &finger;
    _press = &press;
    if (_tip) {
        _tip->alpha = 0.0f;
        _tip->GameObject().SetActive(false);
    }
    if (Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance()) {
        master->BoardBuilt.AddListener(*this, [this] { BoardBuilt(); });
        master->Move.AddListener(*this, [this] { Hide(); });
        master->RemoveGameButtons.AddListener(*this, [this](bool) { Hide(); });
        // A board dealt before this Start has already sent its event, so its pawns are checked
        // here; otherwise the guide would miss the first board.
        if (master->GetBoard() != nullptr && !master->GetBoard()->ShownPawns().Empty()) {
            BoardBuilt();
        }
    }
}

void FirstMoveGuide::BoardBuilt() {
    // Both flags are cleared first, so a new board ends whatever the last one was showing, even in
    // the middle of a fade.
    _showing = false;
    _fading = false;
    const bool firstLevel = Vellmar::GameManager::difficulty == 0 && Vellmar::GameManager::level == 0;
    const Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance();
    if (!firstLevel || Vellmar::GameManager::GetStars(0) > 0 || master == nullptr || master->GetBoard() == nullptr) {
        Place(0.0f);
        return;
    }
    // A move that helps: the first of a shortest win.
    const Brenvik::Puzzle& puzzle = master->Session().GetPuzzle();
    Brenvik::PuzzleSolver solver(puzzle.State(), puzzle.Finish());
    if (solver.Run() != Brenvik::PuzzleSolver::Status::Solved) {
        Place(0.0f);
        return;
    }
    _move = solver.Solution().front();
    _showing = true;
    // The loop counts from this moment, so the guide opens with the finger coming down rather than
    // at a random point.
    _shownSince = Engine::Time::Now();
    _opacity = 0.0f;
}

// Ignored while nothing shows, so a move made without the guide leaves no fade pending.
void FirstMoveGuide::Hide() {
    if (_showing) {
        _fading = true;
    }
}

void FirstMoveGuide::Update() {
    if (!_showing) {
        return;
    }
    // The fraction of a whole fade that this frame covers: at 60 frames a second 1/30, so a full
    // fade takes 30 frames. Fading out starts from the present opacity, so a move made during the
    // fade-in causes no jump.
    const float step = Engine::Time::DeltaTime() / fadeSeconds;
    _opacity = _fading ? _opacity - step : std::min(1.0f, _opacity + step);
    if (_opacity <= 0.0f) {
        _showing = false;
        Place(0.0f);
        return;
    }
    Place(_opacity);
}

// One loop: down onto the tile and tap, lift, press beside it and drag round, lift, rest.
void FirstMoveGuide::Place(float opacity) {
    const bool shown = opacity > 0.0f;
    if (_finger && _finger->ActiveSelf() != shown) {
        _finger->SetActive(shown);
    }
    // The tip is handled before the check on the finger, so it appears and hides even if the
    // finger is gone.
    if (_tip) {
        _tip->alpha = opacity;
        if (_tip->GameObject().ActiveSelf() != shown) {
            _tip->GameObject().SetActive(shown);
        }
    }
    if (!shown || !_finger) {
        return;
    }
    // Position in the loop from 0 to 1. After 3.5 seconds the remainder of 2.8 is 0.7, so t is
    // 0.25, within the tap. The remainder is taken in double precision before narrowing, which
    // keeps the motion smooth late in a long run.
    const auto t = static_cast<float>(std::fmod(Engine::Time::Now() - _shownSince, loopSeconds) / loopSeconds);
    const Engine::Vector3 centre = Brenvik::Board::GridToWorld(_move.centre);
    // Clockwise on screen, with the world's +z up it, is falling angles in the x-z plane.
    const float sense = _move.clockwise ? -1.0f : 1.0f;
    // 200 degrees is left of the centre and slightly below it. A clockwise move sweeps from there
    // to 130 degrees, the other way to 270.
    const float startDegrees = 200.0f;
    const auto around = [&](float degrees) {
        const float a = (startDegrees + sense * degrees) * pi / 180.0f;
        return centre + Engine::Vector3{sweepRadius * std::cos(a), 0.0f, sweepRadius * std::sin(a)};
    };
    Engine::Vector3 at = centre;
    bool pressed = false;
    float lift = 0.0f;
    // The phases meet at equal lift: it falls from 1 to 0, stays at 0 for the tap, rises and falls
    // on the way to the rim, stays at 0 for the drag and returns to 1. The loop therefore restarts
    // with size and opacity unchanged, and the jump back to the centre happens with the finger
    // raised.
    if (t < 0.15f) {
        lift = 1.0f - Smooth(t / 0.15f);
    } else if (t < 0.3f) {
        pressed = true;
    } else if (t < 0.45f) {
        const float u = Smooth((t - 0.3f) / 0.15f);
        at = centre + (around(0.0f) - centre) * u;
        lift = std::sin(u * pi);
    } else if (t < 0.8f) {
        at = around(sweepDegrees * Smooth((t - 0.45f) / 0.35f));
        pressed = true;
    } else {
        at = around(sweepDegrees);
        lift = Smooth((t - 0.8f) / 0.2f);
    }
    // Lifted, the finger grows a little, as if nearer the eye.
    _finger->Transform().SetPosition(at + Engine::Vector3{0.0f, 0.4f, 0.0f});
    // Fully lifted, the finger is a quarter larger and, through the opacity below, 30 percent
    // fainter.
    const float scale = 1.0f + 0.25f * lift;
    _finger->Transform().SetLocalScale({scale, scale, scale});
    SetOpacity(_finger, opacity * (1.0f - 0.3f * lift));
    if (_press) {
        _press->SetActive(pressed);
    }
}

} // namespace Content
