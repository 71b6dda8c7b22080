#pragma once

#include "engine/events/Event.h"
#include "engine/math/Vector2.h"

namespace Brenvik {

// The game's pointer events in screen pixels, as the controller listens to them. The game's
// input manager registers itself as `current`.
class PointerLink {
public:
    virtual ~PointerLink() = default;
    virtual Engine::Event<Engine::Vector2>& PointerDown() = 0;
    virtual Engine::Event<Engine::Vector2>& PointerDelta() = 0;
    virtual Engine::Event<Engine::Vector2>& PointerUp() = 0;

    static PointerLink* current;
};

} // namespace Brenvik
