#pragma once

#include "engine/app/ScriptQueries.h"

#include <optional>
#include <string>

namespace Engine::UI {

// What scripted input asks of the UI: where a button is and what a text shows, by object name.
class UiQueries {
public:
    // The button on the active object of that name: its centre on screen and whether it takes clicks.
    static std::optional<ScriptQueries::Button> FindButton(const std::string& name);
    // The text of the text element on the object of that name, or below it (a button's label).
    static std::optional<std::string> FindText(const std::string& name);
    // The smallest side of a button a finger presses without missing, in CSS pixels.
    static constexpr float MinTouchPixels = 44.0f;
    static constexpr float MinTouchGapPixels = 8.0f;
    // Whether the active object of that name is shown to a player: on a canvas drawn now, at
    // full opacity (a button not greyed), and not covered at its centre by an element that is
    // not its own (a pop-up's shade, a cover, a panel in front).
    static ScriptQueries::Presence Presence(const std::string& name);
    // Fills the queries above, and the layout report and its check, into the script player's set.
    static void Install(ScriptQueries& queries);
};

} // namespace Engine::UI
