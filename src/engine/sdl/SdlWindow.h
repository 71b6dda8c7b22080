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
    // Switching back restores the window's last size and place.
    void SetFullscreen(bool on);
    bool IsFullscreen() const;
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    bool IsMinimised() const;

    int Width() const;  // points
    int Height() const; // points
    void SetTitle(const std::string& title);

private:
    struct Placement {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    explicit SdlWindow(SDL_Window* handle);
    void CoverDisplay();
    void RestorePlacement();

    SDL_Window* window = nullptr;
    // On X11 fullscreen is a borderless window covering its display: SDL's own desktop
    // fullscreen there asks the window manager, and where none answers (a kiosk, a virtual
    // display) SDL reports the screen's size while the window keeps its old one, so the picture
    // and the pointer no longer match the window.
    bool borderless = false;
    bool coversDisplay = false;
    Placement windowed;
};

} // namespace Engine
