#include "engine/sdl/SdlAudioDevice.h"

#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

#include <SDL.h>

namespace Engine {

namespace {

std::unique_ptr<AudioDevice> Silent(Mixer& mixer, const std::string& why) {
    Log::Warning("No audio device could be opened (" + why + "); the game goes on without sound.");
    return std::make_unique<NullAudioDevice>(mixer);
}

} // namespace

std::unique_ptr<AudioDevice> SdlAudioDevice::Open(Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return Silent(mixer, SDL_GetError());
    }
    // The object exists before the SDL device so the callback has its address; SDL opens the
    // device paused, so nothing calls back before the id below is filled in.
    auto device = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(mixer, 0, {}));
    SDL_AudioSpec want{};
    want.freq = Mixer::SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(Mixer::Channels);
    // About 12 ms: short enough that a one-shot answers a tap without a felt delay.
    want.samples = 512;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts whatever the hardware wants from our fixed format.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device.reset();
        return Silent(mixer, why);
    }
    device->id = id;
    const char* driver = SDL_GetCurrentAudioDriver();
    device->driver = driver ? driver : "unknown";
    Log::Info("Audio: " + device->Name() + ", " + std::to_string(have.freq) + " Hz, " +
              std::to_string(have.samples) + " frames a block");
    SDL_PauseAudioDevice(id, 0);
    return device;
}

SdlAudioDevice::SdlAudioDevice(Mixer& owner, std::uint32_t deviceId, std::string driverName)
    : mixer(owner), id(deviceId), driver(std::move(driverName)) {}

SdlAudioDevice::~SdlAudioDevice() {
    if (id != 0) {
        // Closing waits for a running callback to return.
        SDL_CloseAudioDevice(id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::string SdlAudioDevice::Name() const { return "SDL audio (" + driver + ")"; }

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int length) {
    auto& device = *static_cast<SdlAudioDevice*>(self);
    constexpr int FrameBytes = static_cast<int>(sizeof(float)) * Mixer::Channels;
    device.mixer.Render(reinterpret_cast<float*>(stream), length / FrameBytes);
}

} // namespace Engine
