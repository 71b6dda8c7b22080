#include "engine/sdl/SdlAudioDevice.h"

#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/sdl/WebAudioDevice.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

namespace {

std::unique_ptr<AudioDevice> Silent(Mixer& mixer, const std::string& why) {
    Log::Warning("No audio device could be opened (" + why + "); the game goes on without sound.");
    return std::make_unique<NullAudioDevice>(mixer);
}

// Whether the page may make sound yet: the player has pressed, tapped or typed on it.
bool MayStartSound() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({
               if (navigator.userActivation) {
                   return navigator.userActivation.hasBeenActive ? 1 : 0;
               }
               return Module.brenvikGestured ? 1 : 0;
           }) != 0;
#else
    return true;
#endif
}

} // namespace

std::unique_ptr<AudioDevice> SdlAudioDevice::Open(Mixer& mixer) {
    auto device = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(mixer));
    if (!MayStartSound()) {
        device->standIn = std::make_unique<NullAudioDevice>(mixer);
        return device;
    }
    if (const std::string why = device->Begin(); !why.empty()) {
        device.reset();
        return Silent(mixer, why);
    }
    return device;
}

SdlAudioDevice::SdlAudioDevice(Mixer& owner) : mixer(owner) {}

std::string SdlAudioDevice::Begin() {
#ifdef __EMSCRIPTEN__
    // A worklet plays off the page's main thread; SDL's own path is the deprecated
    // ScriptProcessor, kept for browsers without one.
    if ((worklet = WebAudioDevice::Open(mixer))) {
        Log::Dev("Audio: " + worklet->Name());
        return {};
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return SDL_GetError();
    }
    SDL_AudioSpec want{};
    want.freq = Mixer::SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(Mixer::Channels);
    // About 12 ms: short enough that a one-shot answers a tap without a felt delay.
    want.samples = 512;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts whatever the hardware wants from our fixed format. SDL
    // opens the device paused, so nothing calls back before the id below is filled in.
    const SDL_AudioDeviceID opened = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (opened == 0) {
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return why.empty() ? std::string("unknown reason") : why;
    }
    id = opened;
    const char* name = SDL_GetCurrentAudioDriver();
    driver = name ? name : "unknown";
    Log::Dev("Audio: " + Name() + ", " + std::to_string(have.freq) + " Hz, " + std::to_string(have.samples) +
             " frames a block");
    SDL_PauseAudioDevice(id, 0);
    return {};
}

SdlAudioDevice::~SdlAudioDevice() {
    if (id != 0) {
        // Closing waits for a running callback to return.
        SDL_CloseAudioDevice(id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::string SdlAudioDevice::Name() const {
    if (worklet) {
        return worklet->Name();
    }
    return "SDL audio (" + (id != 0 ? driver : std::string("waiting")) + ")";
}

void SdlAudioDevice::Advance(double seconds) {
    if (worklet) {
        worklet->Advance(seconds);
        return;
    }
    if (!standIn) {
        return;
    }
    if (gaveUp || !MayStartSound()) {
        standIn->Advance(seconds);
        return;
    }
    // The stand-in goes first: two devices must never render the same mixer at once.
    standIn.reset();
    if (const std::string why = Begin(); !why.empty()) {
        Log::Warning("No audio device could be opened (" + why + "); the game goes on without sound.");
        standIn = std::make_unique<NullAudioDevice>(mixer);
        gaveUp = true;
    }
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int length) {
    auto& device = *static_cast<SdlAudioDevice*>(self);
    constexpr int FrameBytes = static_cast<int>(sizeof(float)) * Mixer::Channels;
    device.mixer.Render(reinterpret_cast<float*>(stream), length / FrameBytes);
}

} // namespace Engine
