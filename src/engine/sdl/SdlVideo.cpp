/*
 * Starts SDL video in one of three shapes and owns the window and renderer while it lives. Start
 * picks the windowed path or, headless, the offscreen driver with software drawing in memory as
 * the fallback. Each path fills in an object step by step and gives up with an empty pointer,
 * leaving the destructor to undo what was done. After that the object forwards window and vsync
 * requests and converts mouse positions.
 */
#include "engine/sdl/SdlVideo.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace Engine {

bool SdlVideo::InitDriver(const char* name) {
    if (name) {
        // Override priority makes this name win over the SDL_VIDEODRIVER environment variable. The
        // hint is read when the subsystem starts, so it has to be set first.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, name, SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Info(std::string("Video driver ") + (name ? name : "default") + " unavailable: " + SDL_GetError());
        return false;
    }
    return true;
}

std::unique_ptr<SdlVideo> SdlVideo::Start(const Options& options) {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (!options.headless) {
        return StartWindowed(options);
    }
    if (options.acceleratedHeadless) {
        if (auto video = StartOffscreen(options)) {
            return video;
        }
    }
    return StartSoftware(options);
}

std::unique_ptr<SdlVideo> SdlVideo::StartWindowed(const Options& options) {
    if (!InitDriver(nullptr)) {
        return nullptr;
    }
    std::unique_ptr<SdlVideo> video(new SdlVideo());
    // Set only once the driver has started, so the destructor balances that one initialisation
    // whichever later step fails.
    video->videoStarted = true;
    video->window = SdlWindow::Create({options.title, options.width, options.height, options.fullscreen, false});
    if (!video->window) {
        return nullptr;
    }
    video->renderer = SdlRenderer::ForWindow(*video->window, options.vsync);
    if (!video->renderer) {
        return nullptr;
    }
    video->driver = std::string(SDL_GetCurrentVideoDriver()) + "/" + video->renderer->DeviceName();
    return video;
}

std::unique_ptr<SdlVideo> SdlVideo::StartOffscreen(const Options& options) {
    if (!InitDriver("offscreen")) {
        return nullptr;
    }
    std::unique_ptr<SdlVideo> video(new SdlVideo());
    video->videoStarted = true;
    video->headless = true;
    video->window = SdlWindow::Create({options.title, options.width, options.height, false, false});
    if (!video->window) {
        return nullptr;
    }
    video->renderer = SdlRenderer::ForHiddenWindow(*video->window, options.width, options.height);
    if (!video->renderer) {
        return nullptr;
    }
    video->driver = "offscreen/" + video->renderer->DeviceName();
    return video;
}

std::unique_ptr<SdlVideo> SdlVideo::StartSoftware(const Options& options) {
    std::unique_ptr<SdlVideo> video(new SdlVideo());
    // The dummy driver keeps SDL's video calls harmless; the drawing itself needs no driver.
    video->videoStarted = InitDriver("dummy");
    video->headless = true;
    video->renderer = SdlRenderer::ForSurface(options.width, options.height);
    if (!video->renderer) {
        return nullptr;
    }
    video->driver = "dummy/" + video->renderer->DeviceName();
    return video;
}

SdlVideo::~SdlVideo() {
    // The renderer draws into the window, so it is destroyed first, and video is shut down last.
    renderer.reset();
    window.reset();
    if (videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void SdlVideo::SetFullscreen(bool on) {
    if (Window()) {
        window->SetFullscreen(on);
    }
}

bool SdlVideo::IsFullscreen() const { return !headless && window && window->IsFullscreen(); }

void SdlVideo::SetVsync(bool on) { renderer->SetVsync(on); }

Vector2 SdlVideo::WindowToScreen(float x, float y) const {
    const float width = static_cast<float>(renderer->OutputWidth());
    const float height = static_cast<float>(renderer->OutputHeight());
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // A window of 1280 by 720 points with 2560 by 1440 pixels scales by 2, so the point (100, 50)
    // becomes (200, 1340). Headless, the scale stays 1 and only y is flipped.
    if (!headless && window && window->Width() > 0 && window->Height() > 0) {
        scaleX = width / static_cast<float>(window->Width());
        scaleY = height / static_cast<float>(window->Height());
    }
    return {x * scaleX, height - y * scaleY};
}

bool SdlVideo::IsMinimised() const { return !headless && window && window->IsMinimised(); }

} // namespace Engine
