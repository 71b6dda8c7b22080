#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine::UI {

// Clips everything below its object to its rectangle, for drawing and for pointer hits alike
// (the viewport of a scroll area). Masks inside masks clip to the overlap.
class RectMask : public Behaviour {};

} // namespace Engine::UI
