#pragma once

namespace Engine::UI {

// How a cursor picture is shown: by the platform (Auto), or drawn by the game (ForceSoftware,
// which this engine also leaves to the platform: every target it runs on has colour cursors).
enum class CursorMode { Auto, ForceSoftware };

} // namespace Engine::UI
