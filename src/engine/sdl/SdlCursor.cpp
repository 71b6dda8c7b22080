/*
 * Makes an SDL colour cursor from an Image and owns it until another picture, SetDefault or the
 * destructor frees it. If either SDL step fails, a warning is logged and the cursor in use stays.
 */
#include "engine/sdl/SdlCursor.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace Engine {

SdlCursor::~SdlCursor() { SetDefault(); }

void SdlCursor::SetPicture(const Image& picture, Vector2 hotSpot) {
    // SDL reads the pixels while making the cursor, from a surface over our own buffer; rows run
    // from the top, as ours do.
    std::vector<std::uint8_t> pixels = picture.Pixels();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), picture.Width(), picture.Height(), 32,
                                                              picture.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Warning(std::string("Cursor picture not usable: ") + SDL_GetError());
        return;
    }
    // The casts drop the fraction, so a hot spot at 7.9 lands on pixel 7.
    SDL_Cursor* made = SDL_CreateColorCursor(surface, static_cast<int>(hotSpot.x), static_cast<int>(hotSpot.y));
    SDL_FreeSurface(surface);
    if (made == nullptr) {
        Log::Warning(std::string("Cursor not made: ") + SDL_GetError());
        return;
    }
    // The new cursor is put on before Release frees the old one, so SDL is not left showing a
    // freed cursor.
    SDL_SetCursor(made);
    Release();
    cursor = made;
}

void SdlCursor::SetDefault() {
    if (cursor == nullptr) {
        return;
    }
    SDL_SetCursor(SDL_GetDefaultCursor());
    Release();
}

void SdlCursor::Release() {
    if (cursor != nullptr) {
        SDL_FreeCursor(cursor);
        cursor = nullptr;
    }
}

} // namespace Engine
