#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace Engine {

// The game controller buttons the engine tracks, in the standard controller layout: A is the
// bottom face button, B the right one, whatever the pad prints on them.
enum class GamepadButton {
    A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};

inline constexpr std::size_t GamepadButtonCount = static_cast<std::size_t>(GamepadButton::Count);

// Names as the scripted input writes them: "a", "start", "leftshoulder", "dpup", ...
std::string_view GamepadButtonName(GamepadButton button);
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);

} // namespace Engine
