#pragma once

namespace Engine {

enum class MouseButton { Left, Right, Middle };

} // namespace Engine
