#pragma once

#include "engine/ui/Rect.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Engine::UI {

// What a player sees of the interface right now, element by element: every shown text, button
// and picture of the live canvases with its box on screen and, for texts, the size it was set
// at and its lines as laid out. Bug reports and outside checks read it as text; LayoutCheck
// reads it to find what does not fit.
class LayoutReport {
public:
    enum class Kind { Text, Button, Image };

    struct Element {
        std::string name;
        Kind kind = Kind::Image;
        std::string owner;       // the button it belongs to, or empty
        Rect rect;               // screen pixels, origin bottom-left
        float fontSize = 0.0f;   // pixels, as laid out (after best fit)
        float designSize = 0.0f; // pixels, as designed
        std::string text;
        std::vector<std::string> lines;

        // What the checks need beyond the report's columns.
        Rect ink;                  // a text's laid-out lines
        bool fits = true;          // a text's lines fit its box without splitting a word
        bool interactable = false; // a button that takes a tap now
        bool opaque = false;       // hides what lies under it
        bool decoration = false;   // scenery drawn under the interface, owner Decoration::owner
        float alpha = 0.0f;        // as drawn
        const GameObject* object = nullptr;
    };

    // Everything shown, in drawing order (the topmost last), the scenery's decorations first
    // since the cameras draw before the interface. What lies under a dimmed full-screen cover
    // (a pop-up's backdrop) is behind the pop-up and left out.
    static std::vector<Element> Collect();

    // One element a line, tab-separated: scene, name, kind, owner (or -), x, y, w, h, font
    // size, design font size (0 for non-text), the text, its lines joined by a literal \n.
    static std::string Format(const std::string& scene, const std::vector<Element>& elements);

    // The report of what is shown now, written to the file; false when it cannot be.
    static bool Write(const std::string& path);

    static const char* KindName(Kind kind);
};

} // namespace Engine::UI
