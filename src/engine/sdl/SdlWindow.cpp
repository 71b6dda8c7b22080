/*
 * Opens an SDL window and takes it in and out of fullscreen by one of two routes, chosen in the
 * constructor from the video driver's name. Under x11 the window loses its border and is laid over
 * its display, with its earlier placement kept for the way back; elsewhere SDL's desktop
 * fullscreen does the work. The object owns the SDL window and destroys it in its destructor.
 */
#include "engine/sdl/SdlWindow.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>

namespace Engine {

std::unique_ptr<SdlWindow> SdlWindow::Create(const Options& options) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __EMSCRIPTEN__
    // The page's renderer is WebGL's: a window made without GL would be made again by the
    // renderer, resizing the canvas's drawing buffer twice more at start.
    flags |= SDL_WINDOW_OPENGL;
#endif
    if (options.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    SDL_Window* handle = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (!handle) {
        Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(handle, 240, 240);
    std::unique_ptr<SdlWindow> made(new SdlWindow(handle));
    // Done through SetFullscreen once the object exists, not by a creation flag, so the route
    // picked in the constructor applies and x11 has a windowed placement to return to.
    if (options.fullscreen) {
        made->SetFullscreen(true);
    }
    return made;
}

SdlWindow::SdlWindow(SDL_Window* handle) : window(handle) {
    const char* driver = SDL_GetCurrentVideoDriver();
    borderless = driver != nullptr && std::string(driver) == "x11";
}

SdlWindow::~SdlWindow() {
    if (window) {
        SDL_DestroyWindow(window);
    }
}

void SdlWindow::SetFullscreen(bool on) {
    // Repeating a request must do nothing: a second CoverDisplay would save the display's bounds
    // as the windowed placement, and the original size would be lost.
    if (on == IsFullscreen()) {
        return;
    }
    if (borderless) {
        if (on) {
            CoverDisplay();
        } else {
            RestorePlacement();
        }
        return;
    }
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
    }
}

void SdlWindow::CoverDisplay() {
    SDL_Rect bounds{};
    // A negative display index means SDL could not tell, and display 0 is used. On failure nothing
    // has been changed yet, so the window still counts as windowed.
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &bounds) != 0) {
        Log::Warning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    // Read before the border, position and size change, since RestorePlacement puts back exactly
    // these values.
    SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
    SDL_GetWindowSize(window, &windowed.width, &windowed.height);
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
    SDL_RaiseWindow(window);
    coversDisplay = true;
}

void SdlWindow::RestorePlacement() {
    coversDisplay = false;
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, windowed.width, windowed.height);
    SDL_SetWindowPosition(window, windowed.x, windowed.y);
}

bool SdlWindow::IsFullscreen() const {
    // SDL's flags know nothing of a borderless window laid over the display, so this route keeps
    // its own flag.
    if (coversDisplay) {
        return true;
    }
    return (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

bool SdlWindow::IsMinimised() const {
    const Uint32 flags = SDL_GetWindowFlags(window);
    // A hidden window counts as minimised too, so one created with the hidden option reports true
    // until it is shown.
    return (flags & SDL_WINDOW_MINIMIZED) != 0 || (flags & SDL_WINDOW_HIDDEN) != 0;
}

int SdlWindow::Width() const {
    int w = 0;
    SDL_GetWindowSize(window, &w, nullptr);
    return w;
}

int SdlWindow::Height() const {
    int h = 0;
    SDL_GetWindowSize(window, nullptr, &h);
    return h;
}

void SdlWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(window, title.c_str()); }

} // namespace Engine
