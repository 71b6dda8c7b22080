#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

// The keys the engine tracks. Letters and digits follow the keyboard layout (the key that types
// "a" is A); the rest are positional.
enum class Key {
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Space, Enter, Escape, Tab, Backspace, Delete, F11, Period, Comma,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Count
};

inline constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::Count);

// Names as the scripted input writes them: "left", "space", "enter", "f11", "a", "0", ...
std::string_view KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);

// A key with the modifiers held while it is pressed, as a script writes it: "ctrl+z",
// "shift+tab" (modifiers first, joined by +).
struct KeyCombination {
    std::vector<Key> modifiers;
    Key key = Key::Space;
};
std::optional<KeyCombination> KeyCombinationFromName(std::string_view name);

} // namespace Engine
