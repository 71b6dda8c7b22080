#pragma once

#include "engine/audio/AudioDevice.h"

#include <vector>

namespace Engine {

class Mixer;

// No hardware: mixes into memory. The frame loop advances it by the frame's duration, and
// tests can pull any number of frames themselves and look at them.
class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(Mixer& mixer);

    std::string Name() const override { return "null"; }
    bool IsSilent() const override { return true; }
    void Advance(double seconds) override;

    // Mixes frames stereo frames now; the result stays readable until the next pull.
    const std::vector<float>& Pull(int frames);
    // The largest absolute sample mixed since the last reset: enough for a headless run to tell
    // whether anything sounded.
    float Peak() const { return peak; }
    void ResetPeak() { peak = 0.0f; }
    long long FramesMixed() const { return framesMixed; }

private:
    Mixer& mixer;
    std::vector<float> buffer;
    double owed = 0.0;
    float peak = 0.0f;
    long long framesMixed = 0;
};

} // namespace Engine
