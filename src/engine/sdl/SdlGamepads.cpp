/*
 * Holds the open handle of each connected controller in a map keyed by SDL's instance id. An added
 * event opens the pad and becomes a PadAdded event, and a removed event erases the entry, whose
 * deleter closes the handle.
 */
#include "engine/sdl/SdlGamepads.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace Engine {

void SdlGamepads::Closer::operator()(_SDL_GameController* controller) const { SDL_GameControllerClose(controller); }

SdlGamepads::SdlGamepads() {
    started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started) {
        Log::Warning(std::string("Game controllers are not available: ") + SDL_GetError());
    }
}

SdlGamepads::~SdlGamepads() {
    // The handles must be closed while the controller subsystem is still running.
    open.clear();
    if (started) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

std::optional<InputDeviceEvent> SdlGamepads::Handle(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // On removal, which is the instance id, the map's key; erasing an unknown id does nothing.
        open.erase(event.cdevice.which);
        return std::nullopt;
    }
    if (event.type != SDL_CONTROLLERDEVICEADDED) {
        return std::nullopt;
    }
    // On arrival, which is a device index instead, so the lasting id has to be asked for after
    // opening.
    SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
    if (controller == nullptr) {
        Log::Warning(std::string("A game controller could not be opened: ") + SDL_GetError());
        return std::nullopt;
    }
    const std::int64_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL may announce a pad twice (once at start and once as it is found); opened once.
    if (open.count(id) != 0) {
        SDL_GameControllerClose(controller);
        return std::nullopt;
    }
    open.emplace(id, std::unique_ptr<_SDL_GameController, Closer>(controller));
    Log::Dev(std::string("Game controller connected: ") + SDL_GameControllerName(controller));
    return InputDeviceEvent::PadAdded(id);
}

} // namespace Engine
