#include "engine/sdl/SdlVirtualPad.h"

#include "engine/core/Log.h"
#include "engine/sdl/SdlInput.h"

#include <SDL.h>

#include <string>

namespace Engine {

std::unique_ptr<SdlVirtualPad> SdlVirtualPad::Attach() {
    // SDL drops a pad's events while no window of the program has the focus; a script's pad
    // must be heard headless (no window to focus) and behind other windows alike.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Scripted controller";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        Log::Warning(std::string("No scripted game controller: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlVirtualPad> pad(new SdlVirtualPad());
    pad->deviceIndex = index;
    pad->joystick = SDL_JoystickOpen(index);
    if (pad->joystick == nullptr) {
        Log::Warning(std::string("The scripted game controller cannot be opened: ") + SDL_GetError());
        return nullptr;
    }
    pad->id = SDL_JoystickInstanceID(pad->joystick);
    return pad;
}

SdlVirtualPad::~SdlVirtualPad() {
    if (joystick != nullptr) {
        SDL_JoystickClose(joystick);
    }
    if (deviceIndex >= 0 && id >= 0) {
        // Detached by its current index: others may have come and gone since it was attached.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
        }
    }
}

void SdlVirtualPad::Set(GamepadButton button, bool down) {
    const int sdlButton = SdlInput::ButtonFor(button);
    if (joystick == nullptr || sdlButton < 0) {
        return;
    }
    SDL_JoystickSetVirtualButton(joystick, sdlButton, down ? SDL_PRESSED : SDL_RELEASED);
}

} // namespace Engine
