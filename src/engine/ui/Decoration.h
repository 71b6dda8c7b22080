#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Rect.h"

#include <optional>
#include <string>

namespace Engine::UI {

// Marks a piece of scenery a camera draws under the interface (a lily pad, a stone) as
// decoration, so the layout report shows where it lands on screen and the layout check can
// tell when it slips under a button or a text. Its box is that of the shapes drawn by its own
// object, seen through the first camera drawing the frame that sees them.
class Decoration : public Engine::Behaviour {
public:
    static constexpr const char* owner = "decoration";

    Decoration() = default;
    // The name it goes by in the report, where its object's own name says little ("Look").
    explicit Decoration(std::string reportName) : name(std::move(reportName)) {}

    const std::string& Name() const;

    // Screen pixels, origin bottom-left; empty when nothing of it is drawn on the frame.
    std::optional<Rect> ScreenBox() const;

private:
    std::string name;
};

} // namespace Engine::UI
