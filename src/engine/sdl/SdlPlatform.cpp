/*
 * Answers the engine's questions about the device through SDL on the desktop and through the
 * page's JavaScript in a browser build; the preprocessor picks the branch, so a desktop build
 * holds none of the browser code. Strings that SDL allocates are copied into std::string and freed
 * before a method returns. The clipboard and text input methods first ask HasVideo, so they also
 * work in a run without a display. Apart from the two folder names, the class keeps no state of
 * its own here.
 */
#include "engine/sdl/SdlPlatform.h"

#include "engine/core/Log.h"
#include "engine/sdl/SdlOpenUrl.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// EM_ASM blocks name their arguments $0, $1, which pedantic mode warns about.
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
#endif

#include <utility>

namespace Engine {

SdlPlatform::SdlPlatform(std::string organisationName, std::string applicationName)
    : organisation(std::move(organisationName)), application(std::move(applicationName)) {}

std::string SdlPlatform::PreferencePath() {
    // SDL creates the folder if it is missing and ends the path with a separator, so a file name
    // can be appended directly. An empty result means there is nowhere to save.
    char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (path == nullptr) {
        Log::Error(std::string("no folder for saved data: ") + SDL_GetError());
        return {};
    }
    std::string result(path);
    SDL_free(path);
    return result;
}

std::string SdlPlatform::ExecutableFolder() {
    char* path = SDL_GetBasePath();
    if (path == nullptr) {
        return {};
    }
    std::string result(path);
    SDL_free(path);
    return result;
}

void SdlPlatform::ShowError(const std::string& title, const std::string& message) {
    // Fails quietly without a display: the log has said it already.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

std::vector<std::string> SdlPlatform::PreferredLocales() {
    std::vector<std::string> locales;
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (list == nullptr) {
        return locales;
    }
    // The list ends with an entry whose language is null, and SDL orders it by preference, which
    // the result keeps. "en" with country "GB" becomes "en_GB"; without a country it stays "en".
    for (const SDL_Locale* locale = list; locale->language != nullptr; ++locale) {
        std::string name(locale->language);
        if (locale->country != nullptr) {
            name += "_" + std::string(locale->country);
        }
        locales.push_back(std::move(name));
    }
    // One free releases the whole list with its strings, so the names must be copied before this.
    SDL_free(list);
    return locales;
}

bool SdlPlatform::OpenUrl(const std::string& url) { return SdlOpenUrl::Open(url); }

bool SdlPlatform::CanQuit() const {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

// A browser offers navigator.vibrate even on a laptop with nothing to buzz; a device played
// by touch is where a vibrator is.
bool SdlPlatform::CanVibrate() const {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({ return "vibrate" in navigator && matchMedia("(pointer: coarse)").matches ? 1 : 0; }) != 0;
#else
    return false;
#endif
}

void SdlPlatform::Vibrate([[maybe_unused]] int milliseconds) {
#ifdef __EMSCRIPTEN__
    EM_ASM({ if ("vibrate" in navigator) { navigator.vibrate($0); } }, milliseconds);
#endif
}

bool SdlPlatform::CanKeepOffline() const {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({ return "serviceWorker" in navigator ? 1 : 0; }) != 0;
#else
    return false;
#endif
}

void SdlPlatform::KeepOffline() {
#ifdef __EMSCRIPTEN__
    // The page supplies this function; where it is absent the call does nothing.
    EM_ASM({ if (Module.brenvikKeepLate) { Module.brenvikKeepLate(); } });
#endif
}

// The browser's clock counts milliseconds, so 2500 becomes 2.5 seconds; a desktop build reports 0.
double SdlPlatform::SecondsBeforeStart() const {
#ifdef __EMSCRIPTEN__
    // The page's own clock starts when the player opened it.
    return emscripten_get_now() / 1000.0;
#else
    return 0.0;
#endif
}

namespace {

// SDL's clipboard needs its video: a headless run keeps the program's own.
bool HasVideo() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

} // namespace

std::string SdlPlatform::ClipboardText() {
    if (!HasVideo()) {
        return PlatformBackend::ClipboardText();
    }
    char* text = SDL_GetClipboardText();
    // Building a std::string from null is undefined, so null becomes empty text, which then falls
    // back to the base class's copy.
    std::string result = text != nullptr ? text : "";
    SDL_free(text);
    // A browser keeps what the page copied itself, when the system's clipboard is out of reach.
    return result.empty() ? PlatformBackend::ClipboardText() : result;
}

bool SdlPlatform::SetClipboardText(const std::string& text) {
    // The base class is given the text first, so ClipboardText has something to fall back on when
    // the system's clipboard fails.
    PlatformBackend::SetClipboardText(text);
#ifdef __EMSCRIPTEN__
    // The browser writes later and may refuse: true means only that the request was made, and the
    // empty catch keeps a refusal from surfacing as an unhandled rejection.
    EM_ASM({
        if (navigator.clipboard && navigator.clipboard.writeText) {
            navigator.clipboard.writeText(UTF8ToString($0)).catch(function () {});
        }
    }, text.c_str());
    return true;
#else
    return !HasVideo() || SDL_SetClipboardText(text.c_str()) == 0;
#endif
}

bool SdlPlatform::CanShare() const {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({ return typeof navigator.share === "function" ? 1 : 0; }) != 0;
#else
    return false;
#endif
}

std::string SdlPlatform::PageAddress() const {
#ifdef __EMSCRIPTEN__
    // Origin and path leave out the query and fragment. The length excludes the terminating zero
    // that stringToUTF8 writes, so a 30-byte address needs a buffer of 31, trimmed back to 30
    // afterwards.
    const int size = EM_ASM_INT({ return lengthBytesUTF8(location.origin + location.pathname); });
    std::string address(static_cast<std::size_t>(size) + 1, '\0');
    EM_ASM({ stringToUTF8(location.origin + location.pathname, $0, $1); }, address.data(), size + 1);
    address.resize(static_cast<std::size_t>(size));
    return address;
#else
    return {};
#endif
}

bool SdlPlatform::Share([[maybe_unused]] const std::string& text) {
#ifdef __EMSCRIPTEN__
    // The result tells whether sharing was requested, not whether it was completed; a cancelled
    // share ends in the empty catch. The text is converted during the call, so its pointer need
    // not outlive it.
    return EM_ASM_INT({
        if (typeof navigator.share !== "function") {
            return 0;
        }
        navigator.share({ text: UTF8ToString($0) }).catch(function () {});
        return 1;
    }, text.c_str()) != 0;
#else
    return false;
#endif
}

void SdlPlatform::StartTextInput() {
    if (HasVideo()) {
        SDL_StartTextInput();
    }
#ifdef __EMSCRIPTEN__
    // The page's own text field, if it has one, is switched along with SDL's text input;
    // StopTextInput passes false to switch it back.
    EM_ASM({ if (Module.brenvikTextField) { Module.brenvikTextField(true); } });
#endif
}

void SdlPlatform::StopTextInput() {
    if (HasVideo()) {
        SDL_StopTextInput();
    }
#ifdef __EMSCRIPTEN__
    EM_ASM({ if (Module.brenvikTextField) { Module.brenvikTextField(false); } });
#endif
}

} // namespace Engine
