#pragma once

#ifdef __EMSCRIPTEN__

#include "engine/audio/AudioDevice.h"

#include <memory>
#include <vector>

namespace Engine {

class Mixer;

// Sound in a browser through an audio worklet: the page's audio thread plays what the frame
// loop mixed a few blocks ahead, so nothing of the game runs on it. Where the browser has no
// worklet, Open gives nothing and SDL's device plays instead.
class WebAudioDevice : public AudioDevice {
public:
    static std::unique_ptr<WebAudioDevice> Open(Mixer& mixer);
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    std::string Name() const override { return "Web Audio worklet"; }
    bool IsSilent() const override { return false; }
    // Mixes what the worklet will play next, keeping about 70 ms ahead of it.
    void Advance(double seconds) override;

private:
    explicit WebAudioDevice(Mixer& mixer);

    Mixer& mixer;
    std::vector<float> block;
    long long produced = 0;
};

} // namespace Engine

#endif
