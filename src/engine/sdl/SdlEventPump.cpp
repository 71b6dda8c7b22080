/*
 * Turns the events waiting at the start of a frame into engine input and a report about the
 * window. In a browser, text from the page's own field goes out first; then SDL's queue is drained
 * until it is empty. Each event is offered to the gamepads before the translator, and whatever
 * comes out is handed to the callback before Poll returns.
 */
#include "engine/sdl/SdlEventPump.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// EM_ASM blocks name their arguments $0, $1, which pedantic mode warns about.
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

#include <string>
#endif

namespace Engine {

#ifdef __EMSCRIPTEN__
namespace {

// What the page's own text field took from a phone's keyboard since the last frame.
std::string TakeTyped() {
    // The text is parked on Module because its size must be known before the buffer exists; the
    // second script block then copies this same string.
    const int size = EM_ASM_INT({
        Module.brenvikTypedNow = Module.brenvikTakeTyped ? Module.brenvikTakeTyped() : "";
        return lengthBytesUTF8(Module.brenvikTypedNow);
    });
    if (size <= 0) {
        return {};
    }
    // One byte extra, as stringToUTF8 writes a terminating zero; the resize below drops it.
    std::string typed(static_cast<std::size_t>(size) + 1, '\0');
    EM_ASM({ stringToUTF8(Module.brenvikTypedNow, $0, $1); }, typed.data(), size + 1);
    typed.resize(static_cast<std::size_t>(size));
    return typed;
}

// Splits the text at backspaces and keeps the order: "ab\bc" gives Typed("ab"), Backspace down and
// up, then Typed("c").
void PassTyped(const std::function<void(const InputDeviceEvent&)>& onInput) {
    std::string run;
    for (const char c : TakeTyped()) {
        if (c != '\b') {
            run += c;
            continue;
        }
        if (!run.empty()) {
            onInput(InputDeviceEvent::Typed(run));
            run.clear();
        }
        onInput(InputDeviceEvent::KeyDown(Key::Backspace));
        onInput(InputDeviceEvent::KeyUp(Key::Backspace));
    }
    if (!run.empty()) {
        onInput(InputDeviceEvent::Typed(run));
    }
}

} // namespace
#endif

SdlEventPump::Report SdlEventPump::Poll(const std::function<void(const InputDeviceEvent&)>& onInput) {
    Report report;
#ifdef __EMSCRIPTEN__
    PassTyped(onInput);
#endif
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            report.quit = true;
            continue;
        }
        // There is no continue here: the translator still needs window events, to report lost
        // focus.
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
    // Rounds down, so 0.0005 seconds becomes 0 and returns at once.
    const int milliseconds = static_cast<int>(seconds * 1000.0);
    if (milliseconds > 0) {
        SDL_WaitEventTimeout(nullptr, milliseconds);
    }
#endif
}

} // namespace Engine
