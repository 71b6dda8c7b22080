#pragma once

#include "engine/events/Event.h"
#include "engine/math/Vector2.h"

namespace Vellmar {

// A game-level input event carrying one point in screen pixels (origin bottom-left).
class InputEvent : public Engine::Event<Engine::Vector2> {};

} // namespace Vellmar
