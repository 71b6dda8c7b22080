/*
 * Mixes playing voices into stereo blocks on the audio thread while the main thread starts, stops
 * and adjusts them. Main-thread calls become Commands in a pending list, which Render applies at
 * the start of a block; Render then publishes ended voices, positions and loudness, and Update
 * collects these and passes them to the sources. The audio side only tries the lock and never
 * waits for it, so either exchange may slip by a block. The live list owns the clips and decoders
 * that voices point to, and an entry goes only after the audio side has reported its voice ended.
 */
#include "engine/audio/Mixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/VorbisStream.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

namespace Engine {

namespace {

// One shape serves all kinds, and each kind fills only the fields it needs. GroupGain reuses two
// of them: volume carries the gain and source the parent's index plus one. The clip and stream
// pointers are borrowed from the voice's entry in the live list.
struct Command {
    enum class Kind : std::uint8_t { Start, StopVoice, StopSource, Params, Seek, GroupGain };
    Kind kind = Kind::Start;
    std::uint32_t source = 0;
    std::uint32_t voice = 0;
    const AudioClip* clip = nullptr;
    VorbisStream* stream = nullptr;
    double frame = 0.0;
    float volume = 1.0f;
    float scale = 1.0f;
    int group = 0;
    bool loop = false;
    bool main = false;
};

// A playing slot, touched only by the audio thread. A slot is free when active is false, and Start
// resets all of it before reuse.
struct Voice {
    bool active = false;
    bool main = false;
    bool loop = false;
    std::uint32_t id = 0;
    std::uint32_t source = 0;
    const AudioClip* clip = nullptr;
    VorbisStream* stream = nullptr; // streamed clips: this voice's own decoder
    double position = 0.0; // in frames of the clip
    double step = 1.0;     // clip frames per output frame
    float volume = 1.0f;
    float scale = 1.0f;
    float lastGain = -1.0f; // gain at the end of the previous block; negative before the first
    int group = 0;
    int fadeLeft = -1; // frames of the stop fade still to play; negative when not stopping
};

struct Position {
    std::uint32_t voice = 0;
    double seconds = 0.0;
};

// -80 dB, the mixer's silence: a sample at or below it counts as nothing heard.
constexpr float SilentLevel = 0.0001f;

} // namespace

// The state both threads meet in, split by who may touch it. What the lock guards is copied in and
// out quickly, and each side then works on its own copy without holding it.
struct Mixer::Shared {
    std::mutex lock;
    // Guarded by lock.
    std::vector<Command> pending;
    std::array<std::uint32_t, MaxVoices> ended{};
    int endedCount = 0;
    std::array<Position, MaxVoices> positions{};
    int positionCount = 0;

    // Audio thread only.
    std::vector<Command> applying;
    std::array<Voice, MaxVoices> voices{};
    std::array<float, MaxGroups> groupGain{};
    std::array<int, MaxGroups> groupParent{};
    std::array<float, MaxGroups> effectiveGain{};
    std::array<std::uint32_t, MaxVoices> endedLocal{};
    int endedLocalCount = 0;
    // The loudest sample each group put out in the block being mixed; the mixed frame count
    // at which each group was last heard, and all frames mixed.
    std::array<float, MaxGroups> blockPeak{};
    std::array<std::uint64_t, MaxGroups> heardUntil{};
    std::uint64_t framesMixed = 0;
    // Guarded by lock: the same as last published.
    std::array<std::uint64_t, MaxGroups> heardPublished{};
    std::uint64_t mixedPublished = 0;

    // Main thread only: what Update copies out under the lock.
    std::array<std::uint32_t, MaxVoices> endedSeen{};
    std::array<Position, MaxVoices> positionsSeen{};
    std::array<std::uint64_t, MaxGroups> heardSeen{};
    std::uint64_t mixedSeen = 0;

    // These defaults already describe the master group and any unused index: gain 1 and no parent.
    // Reserving both command lists keeps ordinary traffic from allocating under the lock.
    Shared() {
        groupGain.fill(1.0f);
        groupParent.fill(-1);
        pending.reserve(256);
        applying.reserve(256);
    }

    void Push(const Command& command) {
        const std::lock_guard<std::mutex> guard(lock);
        pending.push_back(command);
    }

    Voice* FindVoice(std::uint32_t id) {
        for (Voice& v : voices) {
            if (v.active && v.id == id) {
                return &v;
            }
        }
        return nullptr;
    }

    // Drops the borrowed pointers before the end is published, because the main thread may free
    // the clip and decoder once Update has seen the id. The id itself stays in the slot until
    // reuse.
    void EndVoice(Voice& v) {
        v.active = false;
        v.clip = nullptr;
        v.stream = nullptr;
        if (endedLocalCount < MaxVoices) {
            endedLocal[static_cast<std::size_t>(endedLocalCount++)] = v.id;
        }
    }

    void BeginStop(Voice& v) {
        // A second stop must not restart a fade already under way, or repeated stops would keep
        // the voice sounding.
        if (v.fadeLeft < 0) {
            v.fadeLeft = StopFadeFrames;
        }
    }

    void Apply(const Command& c) {
        switch (c.kind) {
        case Command::Kind::Start:
            for (Voice& v : voices) {
                if (!v.active) {
                    v = Voice{};
                    v.active = true;
                    v.main = c.main;
                    v.loop = c.loop;
                    v.id = c.voice;
                    v.source = c.source;
                    v.clip = c.clip;
                    v.stream = c.stream;
                    v.position = c.frame;
                    // A clip at half the output rate gets a step of 0.5, so each of its frames
                    // spans two output frames and the pitch is kept.
                    v.step = static_cast<double>(c.clip->SampleRate()) / SampleRate;
                    v.volume = c.volume;
                    v.scale = c.scale;
                    v.group = c.group;
                    return;
                }
            }
            // The main thread never starts more voices than there are slots; report it ended anyway
            // so its clip is released.
            if (endedLocalCount < MaxVoices) {
                endedLocal[static_cast<std::size_t>(endedLocalCount++)] = c.voice;
            }
            return;
        case Command::Kind::StopVoice:
            // A voice that has already ended is simply not found, so a late stop does nothing.
            if (Voice* v = FindVoice(c.voice)) {
                BeginStop(*v);
            }
            return;
        case Command::Kind::StopSource:
            for (Voice& v : voices) {
                if (v.active && v.source == c.source) {
                    BeginStop(v);
                }
            }
            return;
        case Command::Kind::Params:
            for (Voice& v : voices) {
                if (v.active && v.source == c.source) {
                    v.volume = c.volume;
                    v.group = c.group;
                    // Looping belongs to the source's own clip; a one-shot that took the flag
                    // would never end.
                    if (v.main) {
                        v.loop = c.loop;
                    }
                }
            }
            return;
        case Command::Kind::Seek:
            if (Voice* v = FindVoice(c.voice)) {
                v->position = c.frame;
            }
            return;
        case Command::Kind::GroupGain:
            groupGain[static_cast<std::size_t>(c.group)] = c.volume;
            // Undoes the shift made in SetGroupGain: a child of the master group arrives with 1
            // and gets parent 0, while 0 becomes -1, no parent.
            groupParent[static_cast<std::size_t>(c.group)] = c.source == 0 ? -1 : static_cast<int>(c.source) - 1;
            return;
        }
    }

    void TakeCommands() {
        {
            const std::unique_lock<std::mutex> guard(lock, std::try_to_lock);
            if (!guard.owns_lock()) {
                return; // the main thread is pushing; these commands wait one block
            }
            // The applying list is empty here, so the swap empties pending at once, and the two
            // buffers trade places without either losing its capacity.
            applying.swap(pending);
        }
        for (const Command& c : applying) {
            Apply(c);
        }
        applying.clear();
    }

    void ComputeGains() {
        // Parents are always made before their children, so one pass in index order suffices.
        for (std::size_t i = 0; i < MaxGroups; ++i) {
            const int parent = groupParent[i];
            effectiveGain[i] = groupGain[i] * (parent >= 0 ? effectiveGain[static_cast<std::size_t>(parent)] : 1.0f);
        }
    }

    // Frame index of the voice's clip as left and right.
    static void ReadFrame(const Voice& v, std::size_t index, float& left, float& right) {
        const AudioClip& clip = *v.clip;
        const auto channels = static_cast<std::size_t>(clip.Channels());
        // A mono clip has no second sample, so its one channel feeds both sides; channels past the
        // second are not played.
        const std::size_t second = channels > 1 ? 1 : 0;
        switch (clip.Kind()) {
        case AudioClip::Storage::Float: {
            const float* frame = clip.FloatSamples().data() + index * channels;
            left = frame[0];
            right = frame[second];
            return;
        }
        case AudioClip::Storage::Int16: {
            const std::int16_t* frame = clip.Int16Samples().data() + index * channels;
            left = static_cast<float>(frame[0]) * (1.0f / 32768.0f);
            right = static_cast<float>(frame[second]) * (1.0f / 32768.0f);
            return;
        }
        case AudioClip::Storage::Streamed:
            if (v.stream) {
                v.stream->Read(index, left, right);
                return;
            }
            break;
        case AudioClip::Storage::LengthOnly:
            break;
        }
        left = 0.0f;
        right = 0.0f;
    }

    // Adds one voice to the block, reading between clip frames when the rates differ. A voice that
    // is silent, through zero gain or a clip with only a length, still moves its position, so it
    // ends when a heard one would.
    void Mix(Voice& v, float* out, int frames) {
        const AudioClip& clip = *v.clip;
        const auto length = static_cast<double>(clip.Frames());
        const std::size_t count = clip.Frames();
        const bool audible = clip.Kind() != AudioClip::Storage::LengthOnly;
        const float target = v.volume * v.scale * effectiveGain[static_cast<std::size_t>(v.group)];
        // Volumes change once per game frame; ramping across the block keeps fades free of steps.
        const float start = v.lastGain < 0.0f ? target : v.lastGain;
        // Going from 0 to 1 over 4 frames gives 0, 0.25, 0.5 and 0.75, and the next block begins
        // at 1. A new voice starts at its target with no ramp.
        const float slope = (target - start) / static_cast<float>(frames);
        v.lastGain = target;
        for (int i = 0; i < frames; ++i) {
            // Needed before the first read, since a start or seek may land exactly on the clip's
            // end. The count test also keeps an empty looping clip away from fmod by zero.
            if (v.position >= length) {
                if (!v.loop || count == 0) {
                    EndVoice(v);
                    return;
                }
                v.position = std::fmod(v.position, length);
            }
            // The fade's last sounding frame had a factor of 1 / StopFadeFrames; the voice ends on
            // the frame after it.
            if (v.fadeLeft == 0) {
                EndVoice(v);
                return;
            }
            float gain = start + slope * static_cast<float>(i);
            if (v.fadeLeft > 0) {
                gain *= static_cast<float>(v.fadeLeft) / StopFadeFrames;
                --v.fadeLeft;
            }
            if (gain != 0.0f && audible) {
                const auto i0 = static_cast<std::size_t>(v.position);
                std::size_t i1 = i0 + 1;
                if (i1 >= count) {
                    // In a 100-frame clip at position 99.25, a loop blends three quarters of frame
                    // 99 with a quarter of frame 0, while a clip that ends holds frame 99.
                    i1 = v.loop ? 0 : i0;
                }
                const auto frac = static_cast<float>(v.position - static_cast<double>(i0));
                float al = 0.0f;
                float ar = 0.0f;
                float bl = 0.0f;
                float br = 0.0f;
                ReadFrame(v, i0, al, ar);
                // On a whole position the second frame would have no weight, so its read is saved.
                if (frac != 0.0f) {
                    ReadFrame(v, i1, bl, br);
                } else {
                    bl = al;
                    br = ar;
                }
                const float left = (al + (bl - al) * frac) * gain;
                const float right = (ar + (br - ar) * frac) * gain;
                out[2 * i] += left;
                out[2 * i + 1] += right;
                // Measured after gain and fade, voice by voice, so it is the loudest single voice
                // of the group and not the level of their sum.
                float& peak = blockPeak[static_cast<std::size_t>(v.group)];
                peak = std::max(peak, std::max(std::fabs(left), std::fabs(right)));
            }
            v.position += v.step;
            // Settled at once rather than on the next sample, so a clip ends in the block that
            // plays its last frame and a loop's reported position stays inside the clip.
            if (v.position >= length) {
                if (!v.loop) {
                    EndVoice(v);
                    return;
                }
                // The remainder carries over, as 100.5 in a 100-frame clip becomes 0.5, so
                // repeated loops do not drift.
                v.position = std::fmod(v.position, length);
            }
        }
    }

    // After a block: a group heard in it, and every group above it, was heard up to its end.
    void NoteHeard(int frames) {
        framesMixed += static_cast<std::uint64_t>(frames);
        for (std::size_t i = 0; i < MaxGroups; ++i) {
            const bool heard = blockPeak[i] > SilentLevel;
            // Cleared for heard and unheard groups alike, so that each block is judged on its own
            // sound.
            blockPeak[i] = 0.0f;
            if (!heard) {
                continue;
            }
            for (int g = static_cast<int>(i); g >= 0; g = groupParent[static_cast<std::size_t>(g)]) {
                heardUntil[static_cast<std::size_t>(g)] = framesMixed;
            }
        }
    }

    // Hands the block's results to the main thread. Ended ids add up until Update takes them,
    // since each must arrive once, while positions are replaced, since only the latest matters. If
    // the lock is busy, the local ids are kept and go out with a later block.
    void Publish() {
        const std::unique_lock<std::mutex> guard(lock, std::try_to_lock);
        if (!guard.owns_lock()) {
            return; // reported with the next block
        }
        heardPublished = heardUntil;
        mixedPublished = framesMixed;
        for (int i = 0; i < endedLocalCount && endedCount < MaxVoices; ++i) {
            ended[static_cast<std::size_t>(endedCount++)] = endedLocal[static_cast<std::size_t>(i)];
        }
        endedLocalCount = 0;
        positionCount = 0;
        for (const Voice& v : voices) {
            if (v.active && v.main) {
                positions[static_cast<std::size_t>(positionCount++)] = {v.id, v.position / v.clip->SampleRate()};
            }
        }
    }
};

Mixer::Mixer() : shared(std::make_unique<Shared>()) {
    // The master group is always index 0, which is also what a source without an output is routed
    // to. No command is sent, as the defaults in Shared already fit it.
    groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, "Master", nullptr, 0)));
    // StartVoice keeps the list within this size, so it never has to reallocate.
    live.reserve(MaxVoices);
}

Mixer::~Mixer() {
    for (AudioSource* source : sources) {
        source->Detach();
    }
}

// An existing group of that name is returned unchanged, even if another parent is asked for. A new
// group without a parent goes under the master. Null means the table is full.
AudioMixerGroup* Mixer::CreateGroup(std::string name, AudioMixerGroup* parent) {
    if (AudioMixerGroup* existing = FindGroup(name)) {
        return existing;
    }
    if (groups.size() >= static_cast<std::size_t>(MaxGroups)) {
        Log::Error("Audio mixer: no room for group " + name);
        return nullptr;
    }
    AudioMixerGroup* above = parent ? parent : &Master();
    const int index = static_cast<int>(groups.size());
    groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, std::move(name), above, index)));
    // Sent even though 1 is the default gain, because this command is also what tells the audio
    // side the group's parent.
    SetGroupGain(index, 1.0f);
    return groups.back().get();
}

AudioMixerGroup* Mixer::FindGroup(std::string_view name) {
    for (const auto& group : groups) {
        if (group->Name() == name) {
            return group.get();
        }
    }
    return nullptr;
}

// Fills out with interleaved samples, so it must have room for frames * Channels floats. The order
// matters: commands come first so they count in this block, gains next because Mix uses them, and
// Publish last, when the block's ends and peaks are known. A count of zero or less returns early
// and also spares Mix a division by zero.
void Mixer::Render(float* out, int frames) {
    if (frames <= 0) {
        return;
    }
    Shared& s = *shared;
    s.TakeCommands();
    s.ComputeGains();
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * Channels, 0.0f);
    for (Voice& v : s.voices) {
        if (v.active) {
            s.Mix(v, out, frames);
        }
    }
    // Voices add up freely and are limited only here: two at 0.8 make 1.6, which goes out as 1.
    for (int i = 0; i < frames * Channels; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
    s.NoteHeard(frames);
    s.Publish();
}

// Copies the results under the lock and calls the sources after letting it go. The lock is not
// recursive, so a source that sent a command from its callback would otherwise block on its own
// thread.
void Mixer::Update() {
    Shared& s = *shared;
    int endedCount = 0;
    int positionCount = 0;
    {
        const std::lock_guard<std::mutex> guard(s.lock);
        endedCount = s.endedCount;
        positionCount = s.positionCount;
        std::copy_n(s.ended.begin(), endedCount, s.endedSeen.begin());
        std::copy_n(s.positions.begin(), positionCount, s.positionsSeen.begin());
        // Only the ended count is reset, because those ids are consumed; the positions stay until
        // the next block replaces them.
        s.endedCount = 0;
        s.heardSeen = s.heardPublished;
        s.mixedSeen = s.mixedPublished;
    }
    for (int i = 0; i < positionCount; ++i) {
        const Position& p = s.positionsSeen[static_cast<std::size_t>(i)];
        if (LiveVoice* voice = FindLive(p.voice); voice && voice->source) {
            voice->source->OnVoicePosition(p.voice, p.seconds);
        }
    }
    for (int i = 0; i < endedCount; ++i) {
        const std::uint32_t id = s.endedSeen[static_cast<std::size_t>(i)];
        const auto it = std::find_if(live.begin(), live.end(), [id](const LiveVoice& v) { return v.id == id; });
        if (it == live.end()) {
            continue;
        }
        if (it->source) {
            // A voice that was told to stop leaves no End in the history, which therefore lists
            // only clips that ran out by themselves.
            if (!it->stopped) {
                Record(PlaybackEvent::Kind::End, *it->source, it->clip.get());
            }
            it->source->OnVoiceEnded(id);
        }
        // Gives up the clip reference and deletes the decoder on the main thread, now that no slot
        // on the audio side points to them.
        live.erase(it);
    }
    // Allows one new warning the next time the voices run out, instead of one for each refused
    // sound.
    if (live.size() < static_cast<std::size_t>(MaxVoices)) {
        warnedFull = false;
    }
}

// Answers from what the last Update copied, so it is no fresher than that. A group never heard
// reads 0 and is not audible for any span. Both counts were published together, so the subtraction
// cannot go below zero: with 0.5 seconds, the group passes if it was heard within the last half
// SampleRate of mixed frames.
bool Mixer::AudibleWithin(const AudioMixerGroup& group, double seconds) const {
    const Shared& s = *shared;
    const std::uint64_t heard = s.heardSeen[static_cast<std::size_t>(group.index)];
    if (heard == 0) {
        return false;
    }
    return static_cast<double>(s.mixedSeen - heard) <= seconds * SampleRate;
}

// Keeps a plain pointer, so a source must unregister before it is destroyed. Commands name it by
// the returned id, and the audio thread never sees the pointer.
std::uint32_t Mixer::RegisterSource(AudioSource& source) {
    sources.push_back(&source);
    return nextSourceId++;
}

void Mixer::UnregisterSource(std::uint32_t sourceId) {
    std::erase_if(sources, [sourceId](const AudioSource* s) { return s->SourceId() == sourceId; });
    // Must come before the pointers are cleared, since it finds the voices through them. The
    // entries then stay without a source, which keeps their clips alive while the stop fade plays.
    StopSource(sourceId);
    for (LiveVoice& v : live) {
        if (v.source && v.source->SourceId() == sourceId) {
            v.source = nullptr;
        }
    }
}

// Starts a voice and returns its id, or 0 when there is no clip or no room. Voices still fading
// out count as busy until Update removes them.
std::uint32_t Mixer::StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool main, float scale,
                                double startSeconds) {
    if (!clip) {
        return 0;
    }
    if (live.size() >= static_cast<std::size_t>(MaxVoices)) {
        if (!warnedFull) {
            Log::Warning("Audio mixer: all " + std::to_string(MaxVoices) + " voices busy; " + clip->Name() + " not played");
            warnedFull = true;
        }
        return 0;
    }
    const std::uint32_t id = nextVoiceId++;
    // After the counter wraps, 0 is skipped because it means that no voice was started.
    if (nextVoiceId == 0) {
        nextVoiceId = 1;
    }
    Command c;
    c.kind = Command::Kind::Start;
    c.source = source.SourceId();
    c.voice = id;
    c.clip = clip.get();
    std::unique_ptr<VorbisStream> stream;
    if (clip->Kind() == AudioClip::Storage::Streamed) {
        // Each voice reads the clip with a decoder of its own, made here where allocating is fine.
        stream = VorbisStream::Open(clip->Encoded(), clip->Frames());
        c.stream = stream.get();
    }
    const double frames = static_cast<double>(clip->Frames());
    // At 44100 Hz, 1.5 seconds is frame 66150. Negative times start at 0 and late ones at the
    // clip's end, where a voice that does not loop ends without a sound.
    c.frame = std::clamp(startSeconds * clip->SampleRate(), 0.0, frames);
    c.volume = source.Volume();
    c.scale = scale;
    c.group = source.Output() ? source.Output()->index : 0;
    c.loop = main && source.Loop();
    c.main = main;
    Record(main ? PlaybackEvent::Kind::Play : PlaybackEvent::Kind::OneShot, source, clip.get());
    // The entry takes ownership before the command is pushed, so the raw pointers have an owner
    // from the moment the audio thread can see them. Moving the smart pointers leaves those
    // addresses unchanged.
    live.push_back({id, &source, std::move(clip), std::move(stream), false});
    shared->Push(c);
    return id;
}

// Only marks the entry and asks for a fade; the entry itself stays until the audio side reports
// the end.
void Mixer::StopVoice(std::uint32_t voiceId) {
    if (LiveVoice* v = FindLive(voiceId)) {
        v->stopped = true;
    }
    Command c;
    c.kind = Command::Kind::StopVoice;
    c.voice = voiceId;
    shared->Push(c);
}

void Mixer::StopSource(std::uint32_t sourceId) {
    for (LiveVoice& v : live) {
        if (v.source && v.source->SourceId() == sourceId) {
            v.stopped = true;
        }
    }
    Command c;
    c.kind = Command::Kind::StopSource;
    c.source = sourceId;
    shared->Push(c);
}

// Needs the live entry for the clip's rate and length, so an unknown or finished voice is ignored.
void Mixer::SeekVoice(std::uint32_t voiceId, double seconds) {
    const LiveVoice* v = FindLive(voiceId);
    if (!v) {
        return;
    }
    Command c;
    c.kind = Command::Kind::Seek;
    c.voice = voiceId;
    c.frame = std::clamp(seconds * v->clip->SampleRate(), 0.0, static_cast<double>(v->clip->Frames()));
    shared->Push(c);
}

// Sends all current settings together, whichever one changed. They reach the voices already
// playing; later ones get theirs from StartVoice.
void Mixer::UpdateSource(const AudioSource& source) {
    Command c;
    c.kind = Command::Kind::Params;
    c.source = source.SourceId();
    c.volume = source.Volume();
    c.loop = source.Loop();
    c.group = source.Output() ? source.Output()->index : 0;
    shared->Push(c);
}

void Mixer::SetGroupGain(int index, float gain) {
    const AudioMixerGroup* parent = groups[static_cast<std::size_t>(index)]->Parent();
    Command c;
    c.kind = Command::Kind::GroupGain;
    c.group = index;
    c.volume = gain;
    // The parent travels as index + 1 so that 0 can mean "none".
    c.source = parent ? static_cast<std::uint32_t>(parent->index + 1) : 0;
    shared->Push(c);
}

// Drops the oldest event once the limit is reached. Events hold names instead of pointers, so they
// stay readable after the source or clip is gone.
void Mixer::Record(PlaybackEvent::Kind kind, const AudioSource& source, const AudioClip* clip) {
    if (history.size() >= HistoryLimit) {
        history.pop_front();
    }
    history.push_back({kind, source.Name(), clip ? clip->Name() : std::string()});
}

Mixer::LiveVoice* Mixer::FindLive(std::uint32_t voiceId) {
    const auto it = std::find_if(live.begin(), live.end(), [voiceId](const LiveVoice& v) { return v.id == voiceId; });
    return it == live.end() ? nullptr : &*it;
}

} // namespace Engine
