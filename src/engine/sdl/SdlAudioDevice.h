#pragma once

#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <memory>

namespace Engine {

class Mixer;

// The sound card through SDL: 44100 Hz stereo float, mixed in SDL's audio callback.
class SdlAudioDevice : public AudioDevice {
public:
    // The SDL device when one opens, otherwise the null device, with a log line saying why the
    // game goes on silent.
    static std::unique_ptr<AudioDevice> Open(Mixer& mixer);

    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    std::string Name() const override;
    bool IsSilent() const override { return false; }
    void Advance(double) override {}

private:
    SdlAudioDevice(Mixer& mixer, std::uint32_t id, std::string driver);
    static void Callback(void* self, std::uint8_t* stream, int length);

    Mixer& mixer;
    std::uint32_t id = 0;
    std::string driver;
};

} // namespace Engine
