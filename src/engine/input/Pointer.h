#pragma once

#include "engine/input/ButtonState.h"
#include "engine/input/PointerType.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Mouse;
class Touchscreen;

// The pointing device used last (mouse, pen or the first finger), seen as one position and one
// press, so code that only needs "where and whether" need not care which it was.
class Pointer {
public:
    PointerType Type() const { return type; }
    Vector2 Position() const { return position; }
    Vector2 Delta() const { return delta; }
    const ButtonState& Press() const { return press; }

    void Use(PointerType device) { type = device; }
    // Follows the current device once the frame's events are in.
    void EndFrame(const Mouse& mouse, const Touchscreen& touchscreen);

private:
    PointerType type = PointerType::Mouse;
    Vector2 position;
    Vector2 delta;
    ButtonState press;
};

} // namespace Engine
