#pragma once

#include "engine/audio/AudioMixerGroup.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioClip;
class AudioSource;
class VorbisStream;

// Mixes every playing voice into 44100 Hz stereo float.
//
// Two threads meet here. The main thread owns the groups and players and changes them at any
// time; its changes become commands. Render runs on the audio thread (or, headless, wherever the
// null device pulls): it takes the pending commands with one swap under a try-lock, mixes, and
// posts back which voices ended and where the rest stand. Render never blocks on the main thread
// and never allocates. Update, once per frame on the main thread, takes those reports in; only
// then are finished voices forgotten and their clips released, so a clip is never freed while
// the audio thread still reads it.
class Mixer {
public:
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = 2;
    static constexpr int MaxVoices = 64;
    static constexpr int MaxGroups = 32;
    // Stopping fades a voice out over this many frames (5 ms) instead of cutting it with a click.
    static constexpr int StopFadeFrames = 220;

    // What the players did, in order, as seen from the main thread: for tests and headless runs.
    struct PlaybackEvent {
        enum class Kind { Play, OneShot, Stop, End };
        Kind kind;
        std::string source;
        std::string clip;
        bool operator==(const PlaybackEvent&) const = default;
    };
    static constexpr std::size_t HistoryLimit = 4096;

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    AudioMixerGroup& Master() { return *groups.front(); }
    // A new group under parent (the master when none). Names are for finding groups again;
    // asking for a name that exists returns that group. Null once MaxGroups exist.
    AudioMixerGroup* CreateGroup(std::string name, AudioMixerGroup* parent = nullptr);
    AudioMixerGroup* FindGroup(std::string_view name);

    // Audio thread: fills frames interleaved stereo frames.
    void Render(float* out, int frames);

    // Main thread, once per frame: takes in ended voices and play positions.
    void Update();

    // Voices started and not yet reported ended.
    int LiveVoices() const { return static_cast<int>(live.size()); }

    // Whether the group (or a group below it) put out a sample above silence (-80 dB) within
    // the last seconds of mixed sound, as of the last Update: a track that plays, unmuted,
    // decoded and not lost to a device that pulls nothing.
    bool AudibleWithin(const AudioMixerGroup& group, double seconds) const;

    const std::deque<PlaybackEvent>& History() const { return history; }
    void ClearHistory() { history.clear(); }

private:
    friend class AudioSource;
    friend class AudioMixerGroup;
    struct Shared;
    struct LiveVoice {
        std::uint32_t id;
        AudioSource* source;
        std::shared_ptr<const AudioClip> clip;
        std::unique_ptr<VorbisStream> stream; // freed with the clip, once the audio thread is done
        bool stopped;
    };

    // Called by the players and groups, main thread only.
    std::uint32_t RegisterSource(AudioSource& source);
    void UnregisterSource(std::uint32_t sourceId);
    std::uint32_t StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool main, float scale,
                             double startSeconds);
    void StopVoice(std::uint32_t voiceId);
    void StopSource(std::uint32_t sourceId);
    void SeekVoice(std::uint32_t voiceId, double seconds);
    void UpdateSource(const AudioSource& source);
    void SetGroupGain(int index, float gain);
    void Record(PlaybackEvent::Kind kind, const AudioSource& source, const AudioClip* clip);
    LiveVoice* FindLive(std::uint32_t voiceId);

    std::unique_ptr<Shared> shared;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups;
    std::vector<LiveVoice> live;
    std::vector<AudioSource*> sources;
    std::uint32_t nextSourceId = 1;
    std::uint32_t nextVoiceId = 1;
    bool warnedFull = false;
    std::deque<PlaybackEvent> history;
};

} // namespace Engine
