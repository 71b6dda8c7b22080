#pragma once

#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <memory>

namespace Engine {

class Mixer;

// The sound card through SDL: 44100 Hz stereo float, mixed in SDL's audio callback.
//
// A browser lets a page make sound only after the player has touched it, and warns about a
// page that tries earlier; there the device opens in the first frame after the first gesture,
// and until then the mix is pulled into memory, as without hardware, so what plays keeps its
// time.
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
    void Advance(double seconds) override;

private:
    explicit SdlAudioDevice(Mixer& mixer);
    // Opens SDL's device; the reason when it cannot.
    std::string Begin();
    static void Callback(void* self, std::uint8_t* stream, int length);

    Mixer& mixer;
    std::uint32_t id = 0;
    std::string driver;
    // Pulls the mix while the page waits for its first gesture.
    std::unique_ptr<AudioDevice> standIn;
    // In a browser that has one, the audio worklet plays instead of SDL's device.
    std::unique_ptr<AudioDevice> worklet;
    bool gaveUp = false;
};

} // namespace Engine
