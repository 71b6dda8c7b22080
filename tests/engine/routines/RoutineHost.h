#pragma once

#include "engine/scene/Behaviour.h"

namespace RoutineTest {

// A behaviour of no behaviour of its own: something for routines to run on.
class RoutineHost : public Engine::Behaviour {};

} // namespace RoutineTest
