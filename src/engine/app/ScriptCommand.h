#pragma once

#include "engine/math/Vector2.h"

#include <string>
#include <vector>

namespace Engine {

// One line of scripted input, parsed. Screen points are pixels, origin bottom-left, y up.
struct ScriptCommand {
    enum class Kind {
        Wait,        // seconds; with text (won, lost or playing), ends early once the puzzle is in that state
        Frames,      // count
        Tap,         // points[0]
        Drag,        // points[0] to points[1] in count steps
        Path,        // press at points.front(), one point a frame, release at points.back()
        TapTile,     // q, r
        Where,       // q, r: logs where the tile's centre is on screen
        Rotate,      // q, r, clockwise
        PlayHint,    // the move the game's hint shows, played as a rotate
        Click,       // name
        Key,         // name: a key or a combination such as ctrl+z
        Pad,         // name: a game controller button
        Screenshot,  // name (the file)
        ExpectScene, // name
        ExpectText,  // name, text
        ExpectState, // text: won, lost or playing
        ExpectStars, // level, count: the current slot's stars for that level (-1 while locked)
        ExpectMusic, // the music was heard within the last second
        Layout,      // name (the file): every shown text and button with its box
        ExpectFits,  // text: "touch" also asks for buttons a finger can press
        ExpectShown,  // name: active, fully visible and not covered at its centre
        ExpectHidden, // name: none such, switched off, faded out or covered at its centre
        ExpectSaid,   // text: an announcement containing it (any case) since the last such check
        Quit
    };

    Kind kind = Kind::Quit;
    int line = 0;
    double seconds = 0.0;
    int count = 0;
    int level = 0;
    std::vector<Vector2> points;
    int q = 0;
    int r = 0;
    bool clockwise = true;
    std::string name;
    std::string text;
};

} // namespace Engine
