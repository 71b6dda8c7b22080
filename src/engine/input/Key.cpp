/*
 * Maps keys to script names and parses combinations such as "ctrl+z". KeyCombinationFromName
 * splits the text at each plus sign and passes every part to KeyFromName, so aliases and any
 * letter case work inside combinations too.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace Engine {

namespace {

// Same order as the Key enum, since both lookups use the position as the key's value.
constexpr std::array<std::string_view, KeyCount> KeyNames = {
    "left", "right", "up", "down",
    "leftshift", "rightshift", "leftctrl", "rightctrl", "leftalt", "rightalt",
    "space", "enter", "escape", "tab", "backspace", "delete", "f11", "period", "comma",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
};

} // namespace

std::string_view KeyName(Key key) {
    const auto index = static_cast<std::size_t>(key);
    return index < KeyCount ? KeyNames[index] : std::string_view();
}

std::optional<Key> KeyFromName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Aliases become table names before the search. A modifier without a side means the left one.
    if (lower == "return") {
        lower = "enter";
    } else if (lower == "esc") {
        lower = "escape";
    } else if (lower == "shift") {
        lower = "leftshift";
    } else if (lower == "ctrl" || lower == "control") {
        lower = "leftctrl";
    } else if (lower == "alt") {
        lower = "leftalt";
    } else if (lower == ".") {
        lower = "period";
    } else if (lower == ",") {
        lower = "comma";
    }
    for (std::size_t i = 0; i < KeyCount; ++i) {
        if (KeyNames[i] == lower) {
            return static_cast<Key>(i);
        }
    }
    return std::nullopt;
}

namespace {

bool IsModifier(Key key) {
    return key == Key::LeftShift || key == Key::RightShift || key == Key::LeftCtrl || key == Key::RightCtrl ||
           key == Key::LeftAlt || key == Key::RightAlt;
}

} // namespace

// For "ctrl+z" the first pass finds the plus at 4 and stores LeftCtrl, then start becomes 5 and
// "z" is returned as the key. An empty part, as in "ctrl+", matches no name and fails the whole
// text.
std::optional<KeyCombination> KeyCombinationFromName(std::string_view name) {
    KeyCombination combination;
    std::size_t start = 0;
    while (true) {
        const std::size_t plus = name.find('+', start);
        const std::string_view part = name.substr(start, plus == std::string_view::npos ? plus : plus - start);
        const std::optional<Key> key = KeyFromName(part);
        if (!key) {
            return std::nullopt;
        }
        if (plus == std::string_view::npos) {
            combination.key = *key;
            return combination;
        }
        // Only the last part may be an ordinary key, so "z+ctrl" is rejected, while "ctrl+shift"
        // is accepted with LeftShift as its key.
        if (!IsModifier(*key)) {
            return std::nullopt;
        }
        combination.modifiers.push_back(*key);
        start = plus + 1;
    }
}

} // namespace Engine
