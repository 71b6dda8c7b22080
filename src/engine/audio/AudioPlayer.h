#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"

#include <memory>

namespace Engine {

// A player on a scene object, on the mixer of the current audio system. It plays while the
// component is enabled and its object active: disabling or destroying it stops what it plays.
// Without an audio system it does nothing and reports nothing playing.
class AudioPlayer : public Behaviour {
public:
    AudioPlayer();
    ~AudioPlayer() override;

    void SetClip(std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> Clip() const;
    void Play();
    void Stop();
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    void SetVolume(float volume);
    float Volume() const;
    void SetLoop(bool loop);
    bool Loop() const;
    void SetOutput(AudioMixerGroup* group);
    AudioMixerGroup* Output() const;
    bool IsPlaying() const;
    double Time() const;
    void SetTime(double seconds);

    // Null without an audio system.
    AudioSource* Source() { return source.get(); }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<AudioSource> source;
};

} // namespace Engine
