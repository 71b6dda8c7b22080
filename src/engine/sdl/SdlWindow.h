#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace Engine {

// The game's window: resizable, high-DPI aware, fullscreen on request. Sizes in points are
// what the desktop uses; the renderer draws in pixels (more of them on high-DPI screens).
class SdlWindow {
public:
    struct Options {
        std::string title;
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        bool hidden = false;
    };

    // Empty on failure (with a log line); the video subsystem must be running.
    static std::unique_ptr<SdlWindow> Create(const Options& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return window; }

    // Desktop fullscreen: the screen's own mode, so switching is quick and keeps the resolution.
    void SetFullscreen(bool on);
    bool IsFullscreen() const;
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    bool IsMinimised() const;

    int Width() const;  // points
    int Height() const; // points
    void SetTitle(const std::string& title);

private:
    explicit SdlWindow(SDL_Window* handle) : window(handle) {}

    SDL_Window* window = nullptr;
};

} // namespace Engine
