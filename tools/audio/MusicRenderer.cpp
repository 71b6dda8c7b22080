/*
 * Turns a score into audio by flattening its notes into a time-ordered list of strikes and
 * releases, then alternating between rendering up to an event and applying it. The synthesiser is
 * built anew for each render, so no voices or controller values carry over from a previous score.
 * Timing and velocity get small deviations computed from track and note indices, not from a clock
 * or shared generator. The result covers the loop and the score's tail.
 */
#include "MusicRenderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Brenvik::AudioTool {

namespace {

struct SettingsDeleter {
    void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
};

struct Event {
    std::size_t frame = 0;
    int channel = 0;
    int key = 0;
    int velocity = 0;  // 0 releases the key
};

// Small, repeatable deviations so chords do not strike like a machine; the same score always
// renders the same file.
double Wobble(std::uint32_t seed) {
    // The shifts and multiplications scatter the bits, so neighbouring seeds give unrelated
    // values.
    seed ^= seed >> 16;
    seed *= 0x7feb352dU;
    seed ^= seed >> 15;
    seed *= 0x846ca68bU;
    seed ^= seed >> 16;
    // The low 16 bits, 0 to 65535, map onto -1 to 1.
    return double(seed & 0xffff) / 32767.5 - 1.0;
}

int Channel(std::size_t track) {
    // Channel 10 (index 9) is percussion in General MIDI.
    return track < 9 ? int(track) : int(track) + 1;
}

std::vector<Event> Events(const Score& score) {
    std::vector<Event> events;
    const double framesPerBeat = score.SecondsPerBeat() * sampleRate;
    for (std::size_t t = 0; t < score.tracks.size(); ++t) {
        const ScoreTrack& track = score.tracks[t];
        for (std::size_t n = 0; n < track.notes.size(); ++n) {
            const ScoreNote& note = track.notes[n];
            const auto seed = static_cast<std::uint32_t>(t * 100003 + n * 7919);
            // The shift is at most 4 ms either way. Notes at beat 0 stay put, so the start of the
            // loop is struck exactly together.
            const double shift = note.start > 0.0 ? Wobble(seed) * 0.004 * sampleRate : 0.0;
            // A note just after the start could be shifted before frame 0, and a negative value
            // must not reach the conversion to an unsigned frame.
            const double on = std::max(0.0, note.start * framesPerBeat + shift);
            // The release moves with the strike, which keeps the note's length, and comes at least
            // 64 frames later even for a note of no length.
            const double off = std::max(on + 64.0, (note.start + note.length) * framesPerBeat + shift);
            // Velocity varies by up to 3 steps. The lower bound is 1 because 0 would turn the
            // strike into a release.
            const int velocity = std::clamp(note.velocity + int(std::lround(Wobble(seed + 1) * 3.0)), 1, 127);
            events.push_back(Event{static_cast<std::size_t>(on), Channel(t), note.key, velocity});
            events.push_back(Event{static_cast<std::size_t>(off), Channel(t), note.key, 0});
        }
    }
    // Releases first, so a repeated key is struck again rather than cut by its own release.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        // Events are collected track by track, but rendering only moves forward, so they must be
        // put in time order. In a tie, a release's 0 sorts below a strike's velocity.
        if (a.frame != b.frame) {
            return a.frame < b.frame;
        }
        return a.velocity < b.velocity;
    });
    return events;
}

std::unique_ptr<fluid_settings_t, SettingsDeleter> Settings() {
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
    if (!settings) {
        throw std::runtime_error("FluidSynth could not create its settings");
    }
    fluid_settings_t* s = settings.get();
    // This must be the rate used to convert beats to frames, or pitch and timing would disagree.
    fluid_settings_setnum(s, "synth.sample-rate", sampleRate);
    fluid_settings_setint(s, "synth.polyphony", 256);
    fluid_settings_setint(s, "synth.cpu-cores", 1);
    fluid_settings_setnum(s, "synth.gain", 0.5);
    fluid_settings_setint(s, "synth.reverb.active", 1);
    fluid_settings_setnum(s, "synth.reverb.room-size", 0.72);
    fluid_settings_setnum(s, "synth.reverb.damp", 0.35);
    fluid_settings_setnum(s, "synth.reverb.width", 0.9);
    fluid_settings_setnum(s, "synth.reverb.level", 0.75);
    fluid_settings_setint(s, "synth.chorus.active", 1);
    fluid_settings_setint(s, "synth.chorus.nr", 3);
    fluid_settings_setnum(s, "synth.chorus.level", 1.2);
    fluid_settings_setnum(s, "synth.chorus.speed", 0.3);
    fluid_settings_setnum(s, "synth.chorus.depth", 6.0);
    return settings;
}

}  // namespace

std::size_t MusicRenderer::LoopFrames(const Score& score) {
    return static_cast<std::size_t>(std::lround(score.LengthSeconds() * sampleRate));
}

StereoBuffer MusicRenderer::Render(const Score& score) const {
    auto settings = Settings();
    // Declared after the settings and so destroyed before them, as FluidSynth requires.
    std::unique_ptr<fluid_synth_t, SynthDeleter> synthOwner(new_fluid_synth(settings.get()));
    fluid_synth_t* synth = synthOwner.get();
    if (!synth) {
        throw std::runtime_error("FluidSynth could not create a synthesiser");
    }
    // The final 1 makes the channels look up their presets again in the newly loaded font.
    if (fluid_synth_sfload(synth, _soundFont.c_str(), 1) == FLUID_FAILED) {
        throw std::runtime_error("FluidSynth could not load the sound font " + _soundFont);
    }
    for (std::size_t t = 0; t < score.tracks.size(); ++t) {
        const ScoreTrack& track = score.tracks[t];
        const int channel = Channel(t);
        // The score counts programs from 1, FluidSynth from 0.
        fluid_synth_program_change(synth, channel, track.program - 1);
        // Controllers 7, 10, 91 and 93 are channel volume, pan, reverb send and chorus send.
        fluid_synth_cc(synth, channel, 7, track.volume);
        fluid_synth_cc(synth, channel, 10, track.pan);
        fluid_synth_cc(synth, channel, 91, track.reverb);
        fluid_synth_cc(synth, channel, 93, track.chorus);
    }

    const std::size_t total = LoopFrames(score) + static_cast<std::size_t>(score.tailSeconds * sampleRate);
    StereoBuffer buffer(total);
    std::size_t rendered = 0;
    auto renderTo = [&](std::size_t frame) {
        // Events past the end are clamped to it, so nothing is written beyond the buffer.
        frame = std::min(frame, total);
        if (frame <= rendered) {
            return;
        }
        // Both channels are written from the same offset with a step of 1, continuing where the
        // previous call stopped.
        fluid_synth_write_float(synth, int(frame - rendered), buffer.left.data(), int(rendered), 1,
                                buffer.right.data(), int(rendered), 1);
        rendered = frame;
    };
    for (const Event& event : Events(score)) {
        renderTo(event.frame);
        if (event.velocity > 0) {
            fluid_synth_noteon(synth, event.channel, event.key, event.velocity);
        } else {
            fluid_synth_noteoff(synth, event.channel, event.key);
        }
    }
    // Renders what rings on after the last event, which is where the tail comes from.
    renderTo(total);
    return buffer;
}

}  // namespace Brenvik::AudioTool
