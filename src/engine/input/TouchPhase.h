/*
 * Lists the states a touch can report in a frame.
 */
#pragma once

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

} // namespace Engine
