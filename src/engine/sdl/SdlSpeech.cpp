/*
 * Speaks announcements through a speech library that is loaded at run time. Each Speak goes
 * through Open, which loads the library, looks up its functions and connects on the first call,
 * and afterwards only reports whether that worked. Speak then uses the connection and function
 * pointers Open left behind, and the destructor releases them.
 */
#include "engine/sdl/SdlSpeech.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace Engine {

namespace {

// The cast is unchecked: the type given must match the library's C signature. A missing function
// gives null.
template <class Function>
Function Symbol(void* library, const char* name) {
    return reinterpret_cast<Function>(SDL_LoadFunction(library, name));
}

} // namespace

SdlSpeech::~SdlSpeech() {
    // Close before unloading, because the close function's code lives in the library.
    if (connection != nullptr && close != nullptr) {
        close(connection);
    }
    if (library != nullptr) {
        SDL_UnloadObject(library);
    }
}

void SdlSpeech::Unavailable(const std::string& why) {
    Log::Info("speech unavailable: " + why + "; announcements are not spoken");
}

bool SdlSpeech::Open() {
    if (tried) {
        return connection != nullptr;
    }
    // Set before the first attempt, so a failure at any later step is not retried.
    tried = true;
    library = SDL_LoadObject(libraryName.c_str());
    if (library == nullptr) {
        Unavailable(libraryName + " cannot be loaded (Debian's package libspeechd2 has it)");
        return false;
    }
    const auto open = Symbol<OpenFunction>(library, "spd_open");
    close = Symbol<CloseFunction>(library, "spd_close");
    say = Symbol<SayFunction>(library, "spd_say");
    cancel = Symbol<CancelFunction>(library, "spd_cancel");
    setLanguage = Symbol<LanguageFunction>(library, "spd_set_language");
    if (open == nullptr || close == nullptr || say == nullptr || cancel == nullptr || setLanguage == nullptr) {
        Unavailable(libraryName + " lacks the functions the game calls");
        return false;
    }
    // Reached only with all five functions found, so a connection that is not null also means the
    // stored pointers can be called.
    connection = open("brenvik", "main", nullptr, ModeSingle);
    if (connection == nullptr) {
        Unavailable("the speech service cannot be reached");
        return false;
    }
    Log::Info("speech: announcements are spoken through speech-dispatcher");
    return true;
}

void SdlSpeech::Speak(const Announcer::Announcement& announcement) {
    if (!Open() || announcement.text.empty()) {
        return;
    }
    // The language is sent only when it changes, and an empty one keeps the last: "en", "", "en"
    // sends it once.
    if (announcement.language != language && !announcement.language.empty()) {
        language = announcement.language;
        setLanguage(connection, language.c_str());
    }
    // A new focus or an urgent message makes what is still being said out of date.
    const bool interrupts =
        announcement.kind == Announcer::Kind::Focus || announcement.urgency == Announcer::Urgency::Assertive;
    // Cancel has to come before say, or it would silence the new announcement too.
    if (interrupts) {
        cancel(connection);
    }
    const int priority = announcement.urgency == Announcer::Urgency::Assertive ? PriorityImportant : PriorityMessage;
    say(connection, priority, announcement.text.c_str());
}

} // namespace Engine
