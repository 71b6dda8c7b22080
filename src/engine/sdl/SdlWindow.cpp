#include "engine/sdl/SdlWindow.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace Engine {

std::unique_ptr<SdlWindow> SdlWindow::Create(const Options& options) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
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
    return std::unique_ptr<SdlWindow>(new SdlWindow(handle));
}

SdlWindow::~SdlWindow() {
    if (window) {
        SDL_DestroyWindow(window);
    }
}

void SdlWindow::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
    }
}

bool SdlWindow::IsFullscreen() const {
    return (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

bool SdlWindow::IsMinimised() const {
    const Uint32 flags = SDL_GetWindowFlags(window);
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
