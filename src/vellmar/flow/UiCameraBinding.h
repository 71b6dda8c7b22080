#pragma once

#include <string>

namespace Engine::UI {
class Canvas;
}

namespace Vellmar {

// The persistent overlays live in the boot scene, but the camera that draws the interface
// belongs to whichever scene is open: each frame an overlay without a camera looks for the
// object tagged "UiCamera" and takes its camera. A scene without one leaves the canvas on the
// plain screen until the next scene brings one.
class UiCameraBinding {
public:
    static constexpr const char* UiCameraTag = "UiCamera";

    explicit UiCameraBinding(std::string owner) : owner(std::move(owner)) {}

    // True when the canvas has a camera after the call.
    bool Bind(Engine::UI::Canvas& canvas);

private:
    std::string owner;
    // A missing camera is reported once per absence, not once per frame.
    bool missingReported = false;
};

} // namespace Vellmar
