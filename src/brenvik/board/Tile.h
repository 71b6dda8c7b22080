#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace Brenvik {

// One hexagon of the board. Shows by its colour whether it is the selected centre, the finish,
// or refused (a short red flash). Whatever draws the tile reads Color().
class Tile : public Engine::Behaviour {
public:
    struct Colors {
        Engine::Color plain = Engine::Color::White();
        Engine::Color selected = Engine::Color::White();
        Engine::Color finish = Engine::Color::White();
        Engine::Color blocked = Engine::Color::White();
    };

    static constexpr float flashSeconds = 0.25f;
    static constexpr float shakeSeconds = 0.4f;
    static constexpr float shakeDistance = 0.07f;

    Tile() = default;
    explicit Tile(const Colors& colors, Engine::GameObject* finishFill = nullptr);

    // The selected centre, or null; a destroyed tile reads as none.
    static Tile* Selected() { return selected.Get(); }
    static void ClearSelection();

    void Select();
    void Deselect();
    void SetFinish();
    void FlashRed();
    // A brief shake from side to side: this tile will not turn.
    void Shake();
    bool IsShaking() const { return _shaking; }

    bool IsFinish() const { return _isFinish; }
    bool IsFlashingRed() const { return _flashingRed; }
    Engine::Color Color() const { return _color; }
    const Colors& Palette() const { return _colors; }
    void SetFinishFill(Engine::GameObject* fill);

protected:
    void Awake() override;

private:
    Engine::Routine Flash();
    Engine::Routine Shaking();

    static Engine::Handle<Tile> selected;

    Colors _colors;
    Engine::Color _color = Engine::Color::White();
    Engine::Handle<Engine::GameObject> _finishFill;
    bool _isFinish = false;
    bool _flashingRed = false;
    bool _shaking = false;
};

} // namespace Brenvik
