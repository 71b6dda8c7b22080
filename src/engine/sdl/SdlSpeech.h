#pragma once

#include "engine/speech/Announcer.h"

#include <string>
#include <utility>

namespace Engine {

// Announcements spoken through the desktop's speech service (speech-dispatcher). Its client
// library is loaded when the first announcement is to be spoken, not linked, so the game runs
// the same where it is missing: then one log line says that speech is unavailable, and nothing
// more is tried.
class SdlSpeech {
public:
    static constexpr const char* LibraryName = "libspeechd.so.2";

    explicit SdlSpeech(std::string library = LibraryName) : libraryName(std::move(library)) {}
    ~SdlSpeech();
    SdlSpeech(const SdlSpeech&) = delete;
    SdlSpeech& operator=(const SdlSpeech&) = delete;

    // An empty text only opens the connection.
    void Speak(const Announcer::Announcement& announcement);
    bool Available() const { return connection != nullptr; }

private:
    // The library's priorities (SPDPriority) and connection mode, as its documentation numbers them.
    static constexpr int PriorityImportant = 1;
    static constexpr int PriorityMessage = 2;
    static constexpr int ModeSingle = 0;

    using OpenFunction = void* (*)(const char*, const char*, const char*, int);
    using CloseFunction = void (*)(void*);
    using SayFunction = int (*)(void*, int, const char*);
    using CancelFunction = int (*)(void*);
    using LanguageFunction = int (*)(void*, const char*);

    bool Open();
    void Unavailable(const std::string& why);

    std::string libraryName;
    void* library = nullptr;
    void* connection = nullptr;
    bool tried = false;
    std::string language;
    CloseFunction close = nullptr;
    SayFunction say = nullptr;
    CancelFunction cancel = nullptr;
    LanguageFunction setLanguage = nullptr;
};

} // namespace Engine
