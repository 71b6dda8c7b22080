/*
 * Converts gamepad buttons to and from lower-case script names through one table indexed by the
 * enum value.
 */
#include "engine/input/GamepadButton.h"

#include <array>
#include <cctype>
#include <string>

namespace Engine {

namespace {

// Entries follow the order of GamepadButton; changing one order without the other silently renames
// buttons.
constexpr std::array<std::string_view, GamepadButtonCount> ButtonNames = {
    "a", "b", "x", "y", "back", "start", "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright",
};

} // namespace

std::string_view GamepadButtonName(GamepadButton button) {
    const auto index = static_cast<std::size_t>(button);
    return index < GamepadButtonCount ? ButtonNames[index] : std::string_view();
}

// Case is folded first, so "DpUp" matches entry 8, DpadUp. An unknown name gives nullopt.
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (std::size_t i = 0; i < GamepadButtonCount; ++i) {
        if (ButtonNames[i] == lower) {
            return static_cast<GamepadButton>(i);
        }
    }
    return std::nullopt;
}

} // namespace Engine
