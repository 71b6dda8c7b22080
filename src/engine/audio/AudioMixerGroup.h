#pragma once

#include <string>
#include <string_view>

namespace Engine {

class Mixer;

// A bus of the mixer: players routed to it and the groups below it are scaled by its level.
// The level is exposed as the parameter "Volume", in decibels; -80 dB and below is silence.
class AudioMixerGroup {
public:
    static constexpr float SilenceDecibels = -80.0f;
    static constexpr float MaxDecibels = 20.0f;

    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& Name() const { return name; }
    AudioMixerGroup* Parent() const { return parent; }

    // Exposed parameters by name; only "Volume" exists. False for an unknown name.
    bool SetFloat(std::string_view parameter, float value);
    bool GetFloat(std::string_view parameter, float& value) const;

    void SetVolumeDecibels(float decibels);
    float VolumeDecibels() const { return decibels; }

    // 0 at or below -80 dB, so a muted group is exactly silent rather than very quiet.
    static float DecibelsToGain(float decibels);

private:
    friend class Mixer;
    AudioMixerGroup(Mixer& mixer, std::string name, AudioMixerGroup* parent, int index);

    Mixer& mixer;
    std::string name;
    AudioMixerGroup* parent;
    int index;
    float decibels = 0.0f;
};

} // namespace Engine
