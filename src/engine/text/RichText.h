#pragma once

#include "engine/math/Color.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

// Characters of a text with the size and colour its tags give them. Tags: <size=NN> (pixels),
// <size=NN%> (of the size around it), </size>, <color=#RRGGBB>, <color=#RRGGBBAA>,
// <color=NAME>, </color>, <br>. Anything else in angle brackets is shown as written.
class RichText {
public:
    struct Char {
        char32_t code = 0;
        float size = 0.0f;
        Color color;
    };

    // tagScale: pixels per unit of a <size=NN> tag (a text laid out at a canvas's scale keeps
    // its tagged sizes in proportion to its own).
    static std::vector<Char> Parse(std::string_view text, float size, Color color, bool tags = true, float tagScale = 1.0f);
    // "#RRGGBB", "#RRGGBBAA", "#RGB" or a colour name (white, black, red, green, blue, yellow,
    // orange, purple, grey); empty for anything else.
    static std::optional<Color> ParseColor(std::string_view value);
};

} // namespace Engine
