/*
 * Keeps a group's level in decibels and passes it to the mixer as a linear gain, with SetFloat and
 * GetFloat reaching the same level by parameter name.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr std::string_view VolumeParameter = "Volume";
}

AudioMixerGroup::AudioMixerGroup(Mixer& owner, std::string groupName, AudioMixerGroup* parentGroup, int groupIndex)
    : mixer(owner), name(std::move(groupName)), parent(parentGroup), index(groupIndex) {}

bool AudioMixerGroup::SetFloat(std::string_view parameter, float value) {
    if (parameter != VolumeParameter) {
        return false;
    }
    SetVolumeDecibels(value);
    return true;
}

bool AudioMixerGroup::GetFloat(std::string_view parameter, float& value) const {
    if (parameter != VolumeParameter) {
        return false;
    }
    value = decibels;
    return true;
}

void AudioMixerGroup::SetVolumeDecibels(float level) {
    // std::clamp would let NaN through, since comparisons with it are false.
    if (std::isnan(level)) {
        return;
    }
    decibels = std::clamp(level, SilenceDecibels, MaxDecibels);
    mixer.SetGroupGain(index, DecibelsToGain(decibels));
}

float AudioMixerGroup::DecibelsToGain(float level) {
    if (level <= SilenceDecibels) {
        return 0.0f;
    }
    // Each 20 dB is a factor of ten: -20 gives 0.1, 0 gives 1, 20 gives 10.
    return std::pow(10.0f, std::min(level, MaxDecibels) / 20.0f);
}

} // namespace Engine
