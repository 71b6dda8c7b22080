#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/FramePacing.h"
#include "engine/render/RenderBackend.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"

#include <memory>
#include <string>

namespace Engine {

// SDL's video for the game: a window with its renderer, or, headless, a frame nobody sees.
// Headless tries the offscreen driver with an accelerated (Mesa) renderer first, then draws
// in software into memory, so it works on machines with no display at all.
class SdlVideo {
public:
    struct Options {
        std::string title;
        int width = 1280;
        int height = 720;
        bool headless = false;
        bool fullscreen = false;
        bool vsync = true;
        // Headless only: false goes straight to software drawing in memory.
        bool acceleratedHeadless = true;
    };

    // Empty on failure (with log lines saying why).
    static std::unique_ptr<SdlVideo> Start(const Options& options);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    RenderBackend& Backend() { return *renderer; }
    SdlRenderer& Renderer() { return *renderer; }
    // Empty when headless.
    SdlWindow* Window() { return headless ? nullptr : window.get(); }
    bool Headless() const { return headless; }
    // "offscreen", "dummy", "x11", "wayland", ... and the renderer's name.
    std::string DriverName() const { return driver; }

    void SetFullscreen(bool on);
    bool IsFullscreen() const;
    void SetVsync(bool on);
    // Nothing is drawn while minimised.
    bool IsMinimised() const;

    // A mouse position of SDL (window points, origin top-left) as a screen position (pixels of
    // the frame, origin bottom-left, y up); high-DPI windows have more pixels than points.
    Vector2 WindowToScreen(float x, float y) const;

private:
    SdlVideo() = default;
    static std::unique_ptr<SdlVideo> StartWindowed(const Options& options);
    static std::unique_ptr<SdlVideo> StartOffscreen(const Options& options);
    static std::unique_ptr<SdlVideo> StartSoftware(const Options& options);
    static bool InitDriver(const char* name);

    bool videoStarted = false;
    bool headless = false;
    std::string driver;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlRenderer> renderer;
};

} // namespace Engine
