#pragma once

#include "brenvik/rules/PlayerMove.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"

namespace Engine::UI {
class CanvasGroup;
}

namespace Content {

// On the very first level, until it is first won: a finger over the board that taps the centre
// of a good first move and then drags around it the way the move turns, with the tip beside it
// on the display. Everything fades on the first move.
class FirstMoveGuide : public Engine::Behaviour {
public:
    static constexpr double loopSeconds = 2.8;
    static constexpr float fadeSeconds = 0.5f;
    static constexpr float sweepRadius = 1.3f;
    static constexpr float sweepDegrees = 70.0f;

    explicit FirstMoveGuide(Engine::UI::CanvasGroup* tip = nullptr);

    bool IsShowing() const { return _showing; }
    // The tile the finger shows and the way it turns.
    const Brenvik::PlayerMove& Shown() const { return _move; }

protected:
    void Start() override;
    void Update() override;

private:
    void BoardBuilt();
    void Hide();
    void Place(float opacity);

    Engine::Handle<Engine::UI::CanvasGroup> _tip;
    Engine::Handle<Engine::GameObject> _finger;
    Engine::Handle<Engine::GameObject> _press;
    Brenvik::PlayerMove _move;
    bool _showing = false;
    bool _fading = false;
    float _opacity = 0.0f;
    double _shownSince = 0.0;
};

} // namespace Content
