/*
 * Passes an address to SDL_OpenURL, where zero means success, and logs a refusal as a warning.
 */
#include "engine/sdl/SdlOpenUrl.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace Engine {

bool SdlOpenUrl::Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) {
        return true;
    }
    Log::Warning("could not open '" + url + "' in the browser: " + SDL_GetError());
    return false;
}

} // namespace Engine
