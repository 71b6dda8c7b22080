#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioClip;
class AudioMixerGroup;
class Mixer;

// A player: one clip of its own that Play starts (restarting it if it plays) and any number of
// one-shots on top that overlap each other and the clip. Volume, looping and the output group
// apply to everything the player sounds, also to what already plays. Main thread only. A
// player that outlives its mixer falls silent and does nothing.
class AudioSource {
public:
    explicit AudioSource(Mixer& mixer, std::string name = {});
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    // Giving a different clip (or none) stops the player's own clip; one-shots play on.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return clip; }

    void Play();
    // Stops the clip and every one-shot of this player.
    void Stop();
    void PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale = 1.0f);

    // 0..1.
    void SetVolume(float value);
    float Volume() const { return volume; }
    void SetLoop(bool value);
    bool Loop() const { return loop; }
    // Null routes to the master group.
    void SetOutput(AudioMixerGroup* group);
    AudioMixerGroup* Output() const { return output; }

    // True from Play or PlayOneShot until the mixer reports every voice of the player ended.
    bool IsPlaying() const { return !voices.empty(); }
    // Play position of the clip in seconds, as last reported by the mixer; setting it before
    // Play makes Play start there.
    double Time() const;
    void SetTime(double seconds);

private:
    friend class Mixer;
    std::uint32_t SourceId() const { return id; }
    void OnVoicePosition(std::uint32_t voice, double seconds);
    void OnVoiceEnded(std::uint32_t voice);
    // The mixer is going away.
    void Detach();

    Mixer* mixer;
    std::string name;
    std::uint32_t id;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    AudioMixerGroup* output = nullptr;
    std::uint32_t mainVoice = 0;
    double mainTime = 0.0;
    double startTime = 0.0;
    std::vector<std::uint32_t> voices;
};

} // namespace Engine
