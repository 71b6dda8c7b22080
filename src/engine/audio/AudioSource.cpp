/*
 * Plays a main clip and overlapping one-shots by starting mixer voices and tracking their ids.
 * voices holds the ids still sounding and mainVoice the clip's own, with 0 meaning none. The mixer
 * reports progress through OnVoicePosition and OnVoiceEnded. Detach clears the mixer pointer,
 * after which playback calls do nothing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AudioSource::AudioSource(Mixer& owner, std::string sourceName)
    : mixer(&owner), name(std::move(sourceName)), id(owner.RegisterSource(*this)) {}

AudioSource::~AudioSource() {
    if (mixer) {
        mixer->UnregisterSource(id);
    }
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> value) {
    if (value == clip) {
        return;
    }
    if (mainVoice != 0 && mixer) {
        mixer->StopVoice(mainVoice);
        // Called directly so the id and time are cleared before this returns, without waiting for
        // the mixer's report.
        OnVoiceEnded(mainVoice);
    }
    clip = std::move(value);
    startTime = 0.0;
}

void AudioSource::Play() {
    if (!clip || !mixer) {
        return;
    }
    if (mainVoice != 0) {
        mixer->StopVoice(mainVoice);
        OnVoiceEnded(mainVoice);
    }
    const std::uint32_t voice = mixer->StartVoice(*this, clip, true, 1.0f, startTime);
    // No voice was started; startTime is kept for the next Play.
    if (voice == 0) {
        return;
    }
    mainVoice = voice;
    mainTime = startTime;
    // The start position serves one Play: after SetTime(5) the first begins at 5 s, a second at 0.
    startTime = 0.0;
    voices.push_back(voice);
}

void AudioSource::Stop() {
    if (voices.empty() || !mixer) {
        return;
    }
    mixer->Record(Mixer::PlaybackEvent::Kind::Stop, *this, clip.get());
    mixer->StopSource(id);
    voices.clear();
    mainVoice = 0;
    mainTime = 0.0;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
    if (!shot || !mixer) {
        return;
    }
    // Negative and NaN scales become 0; there is no upper limit here, so 1.5 passes through.
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
    if (const std::uint32_t voice = mixer->StartVoice(*this, std::move(shot), false, scale, 0.0); voice != 0) {
        voices.push_back(voice);
    }
}

void AudioSource::SetVolume(float value) {
    const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (clamped == volume) {
        return;
    }
    volume = clamped;
    if (mixer) {
        mixer->UpdateSource(*this);
    }
}

void AudioSource::SetLoop(bool value) {
    if (value == loop) {
        return;
    }
    loop = value;
    if (mixer) {
        mixer->UpdateSource(*this);
    }
}

void AudioSource::SetOutput(AudioMixerGroup* group) {
    if (group == output) {
        return;
    }
    output = group;
    if (mixer) {
        mixer->UpdateSource(*this);
    }
}

double AudioSource::Time() const { return mainVoice != 0 ? mainTime : startTime; }

void AudioSource::SetTime(double seconds) {
    // Negative, infinite and NaN positions all become 0.
    const double t = std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0;
    if (mainVoice == 0) {
        startTime = t;
        return;
    }
    mainTime = t;
    if (mixer) {
        mixer->SeekVoice(mainVoice, t);
    }
}

void AudioSource::OnVoicePosition(std::uint32_t voice, double seconds) {
    // One-shot voices must not move the clip's time.
    if (voice == mainVoice) {
        mainTime = seconds;
    }
}

void AudioSource::OnVoiceEnded(std::uint32_t voice) {
    voices.erase(std::remove(voices.begin(), voices.end(), voice), voices.end());
    if (voice == mainVoice) {
        mainVoice = 0;
        mainTime = 0.0;
    }
}

void AudioSource::Detach() {
    // The destructor tests this pointer, so a detached source skips unregistering.
    mixer = nullptr;
    output = nullptr;
    voices.clear();
    mainVoice = 0;
    mainTime = 0.0;
}

} // namespace Engine
