#pragma once

namespace Engine {

enum class PointerType { Mouse, Pen, Touch };

} // namespace Engine
