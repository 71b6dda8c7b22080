#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutReport.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace Engine::UI {

// What a player would call broken in a screen's layout: a text clipped, split inside a word or
// shrunk below its floor, a text or button off the screen, two buttons on top of each other, a
// text under another element, a decoration of the scenery under a button or a text, and on a
// touch screen a button too small for a finger or too close to another.
class LayoutCheck {
public:
    struct Rules {
        Vector2 screen;
        // A text is set at no less than this part of its designed size.
        float shrinkFloor = Text::shrinkFloor;
        // The smallest side of a button on a touch screen, in pixels (0: not a touch screen).
        float minTouch = 0.0f;
        // On a touch screen, the least room between a button and the screen's edge (where a
        // phone's rounded corners and gesture bars are), in pixels.
        float touchEdge = 16.0f;
        // On a touch screen, the least room between two buttons, so a finger meant for one
        // does not land on the other, in pixels (0: not checked).
        float touchGap = 0.0f;
    };

    // One line per problem, naming the elements; empty when the screen is sound.
    static std::vector<std::string> Problems(const std::vector<LayoutReport::Element>& elements, const Rules& rules);
};

} // namespace Engine::UI
