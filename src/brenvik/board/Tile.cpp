/*
 * Keeps a tile's colour, its finish filling and its two short refusal effects, with one shared
 * handle naming the selected tile. Selecting a tile first deselects the one before, so the handle
 * and the colours change together. The flash and the shake are routines guarded by flags, and the
 * colour to return to is chosen when the flash ends, not when it starts.
 */
#include "brenvik/board/Tile.h"

#include "engine/core/Time.h"
#include "engine/routines/Routines.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace Brenvik {

Engine::Handle<Tile> Tile::selected;

Tile::Tile(const Colors& colors, Engine::GameObject* finishFill)
    : _colors(colors), _color(colors.plain), _finishFill(finishFill) {}

void Tile::Awake() {
    // The finish filling shows only on the finish tile.
    if (_finishFill && !_isFinish) {
        _finishFill->SetActive(false);
    }
}

void Tile::SetFinishFill(Engine::GameObject* fill) { _finishFill = fill; }

void Tile::ClearSelection() {
    if (Tile* tile = selected.Get()) {
        tile->Deselect();
    }
    selected.Reset();
}

void Tile::Select() {
    ClearSelection();
    // A running flash keeps its red; when it ends, Flash finds this tile in the shared handle and
    // applies the colour then.
    if (!_flashingRed) {
        _color = _colors.selected;
    }
    selected = this;
}

void Tile::Deselect() { _color = _isFinish ? _colors.finish : _colors.plain; }

void Tile::SetFinish() {
    _isFinish = true;
    if (_finishFill) {
        _finishFill->SetActive(true);
    }
    _color = _colors.finish;
}

void Tile::FlashRed() {
    if (_flashingRed) {
        return;
    }
    _flashingRed = true;
    _color = _colors.blocked;
    StartRoutine(Flash());
}

void Tile::Shake() {
    if (_shaking) {
        return;
    }
    // Set before the routine starts, so a second shake cannot take a displaced position for the
    // resting one.
    _shaking = true;
    StartRoutine(Shaking());
}

Engine::Routine Tile::Shaking() {
    const Engine::Vector3 rest = Transform().LocalPosition();
    for (float t = 0.0f; t < shakeSeconds; t += Engine::Time::DeltaTime()) {
        // Three swings each way, dying out.
        const float swing = std::sin(t / shakeSeconds * 6.0f * 3.14159265f) * (1.0f - t / shakeSeconds);
        // The first peak comes a twelfth of the way through, about 0.033 s, at 0.07 × 11/12, or
        // roughly 0.064 units from rest.
        Transform().SetLocalPosition(rest + Engine::Vector3{shakeDistance * swing, 0.0f, 0.0f});
        co_await Engine::NextFrame();
    }
    Transform().SetLocalPosition(rest);
    _shaking = false;
}

Engine::Routine Tile::Flash() {
    co_await Engine::WaitForSeconds(flashSeconds);
    _flashingRed = false;
    if (_isFinish) {
        _color = _colors.finish;
    } else if (selected.Get() == this) {
        _color = _colors.selected;
    } else {
        _color = _colors.plain;
    }
}

} // namespace Brenvik
