/*
 * Forwards a scene component's playback calls to an AudioSource on the current audio system's
 * mixer. The source is made in the constructor and dropped in OnDestroy; without it setters do
 * nothing and getters return defaults. Play and PlayOneShot also require the component to be
 * active and enabled, while settings can be changed regardless.
 */
#include "engine/audio/AudioPlayer.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace Engine {

AudioPlayer::AudioPlayer() {
    // Looked up only here, so a player built before the audio system exists stays silent even if
    // one appears later.
    if (AudioSystem* audio = AudioSystem::Current()) {
        source = std::make_unique<AudioSource>(audio->GetMixer());
    }
}

AudioPlayer::~AudioPlayer() = default;

void AudioPlayer::Awake() {
    if (!source) {
        Log::Warning("Audio player on " + GameObject().Name() + " has no audio system and stays silent");
        return;
    }
    // The object's name makes the mixer's history readable.
    source->SetName(GameObject().Name());
}

// Ends one-shots too. Enabling again resumes nothing; Play has to be called.
void AudioPlayer::OnDisable() { Stop(); }

// Destroying the source unregisters it from the mixer; later calls then fall to the null checks.
void AudioPlayer::OnDestroy() { source.reset(); }

void AudioPlayer::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (source) {
        source->SetClip(std::move(clip));
    }
}

std::shared_ptr<const AudioClip> AudioPlayer::Clip() const { return source ? source->Clip() : nullptr; }

void AudioPlayer::Play() {
    if (source && IsActiveAndEnabled()) {
        source->Play();
    }
}

void AudioPlayer::Stop() {
    if (source) {
        source->Stop();
    }
}

void AudioPlayer::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (source && IsActiveAndEnabled()) {
        source->PlayOneShot(std::move(clip), volumeScale);
    }
}

void AudioPlayer::SetVolume(float volume) {
    if (source) {
        source->SetVolume(volume);
    }
}

float AudioPlayer::Volume() const { return source ? source->Volume() : 1.0f; }

void AudioPlayer::SetLoop(bool loop) {
    if (source) {
        source->SetLoop(loop);
    }
}

bool AudioPlayer::Loop() const { return source && source->Loop(); }

void AudioPlayer::SetOutput(AudioMixerGroup* group) {
    if (source) {
        source->SetOutput(group);
    }
}

AudioMixerGroup* AudioPlayer::Output() const { return source ? source->Output() : nullptr; }

bool AudioPlayer::IsPlaying() const { return source && source->IsPlaying(); }

double AudioPlayer::Time() const { return source ? source->Time() : 0.0; }

void AudioPlayer::SetTime(double seconds) {
    if (source) {
        source->SetTime(seconds);
    }
}

} // namespace Engine
