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
    // Fills the queries above, and the layout report and its check, into the script player's set.
    static void Install(ScriptQueries& queries);
};

} // namespace Engine::UI
