#include "engine/sdl/SdlEventPump.h"

#include <SDL.h>

namespace Engine {

SdlEventPump::Report SdlEventPump::Poll(const std::function<void(const InputDeviceEvent&)>& onInput) {
    Report report;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            report.quit = true;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            const auto what = event.window.event;
            if (what == SDL_WINDOWEVENT_SIZE_CHANGED || what == SDL_WINDOWEVENT_RESTORED ||
                what == SDL_WINDOWEVENT_EXPOSED) {
                report.windowChanged = true;
            }
        }
        if (const std::optional<InputDeviceEvent> arrived = gamepads.Handle(event)) {
            onInput(*arrived);
        }
        if (const std::optional<InputDeviceEvent> translated = input.Translate(event)) {
            onInput(touchOnly ? input.AsTouch(*translated) : *translated);
        }
    }
    return report;
}

void SdlEventPump::WaitForEvent(double seconds) {
#ifdef __EMSCRIPTEN__
    // The browser calls each frame when it is due; waiting here would only freeze the page.
    (void)seconds;
#else
    const int milliseconds = static_cast<int>(seconds * 1000.0);
    if (milliseconds > 0) {
        SDL_WaitEventTimeout(nullptr, milliseconds);
    }
#endif
}

} // namespace Engine
