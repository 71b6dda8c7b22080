/*
 * Synthesises the pond's background scenes and one-shot effects from code, with no recordings.
 * Render parses a name into a kind and an index, and the index selects both a scene and the seed
 * of its generator. A scene layers voices into one buffer, some at fixed times and some at times
 * drawn at random. Those draws come from a single sequence, so adding, removing or reordering one
 * changes what follows it in that scene. Backgrounds are returned longer than their loop, while
 * one-shots get a short silent lead.
 */
#include "PondSounds.h"

#include "Random.h"
#include "PondVoices.h"

#include <algorithm>
#include <cmath>

namespace Brenvik::AudioTool {

namespace {

// Scenes run past the loop's length by the fade, which leaves material after its end to blend into
// the start.
constexpr double span = PondSounds::backgroundSeconds + PondSounds::backgroundFadeSeconds;

void Drops(StereoBuffer& out, Random& random, double gapLow, double gapHigh, double gain) {
    // gapLow has to be positive, since the gap is what moves t towards the end.
    for (double t = random.Range(0.3, gapHigh); t < span; t += random.Range(gapLow, gapHigh)) {
        PondVoices::Drop(out, t, random.Range(-0.8, 0.8), gain * random.Range(0.5, 1.0), random.Range(650.0, 1500.0),
                         random.Range(0.018, 0.04));
    }
}

// A songbird: short phrases of rising syllables, or a two-note whistle.
void Birds(StereoBuffer& out, Random& random, double gapLow, double gapHigh, double gain) {
    // The last phrase starts at least 1.5 s before the end. Six syllables of up to 0.09 s, with
    // pauses of up to 0.11 s, take less than 1.2 s, so it is not cut off.
    for (double t = random.Range(0.5, 2.0); t < span - 1.5; t += random.Range(gapLow, gapHigh)) {
        const double pan = random.Range(-0.9, 0.9);
        const double level = gain * random.Range(0.35, 1.0);
        if (random.Uniform() < 0.6) {
            // A draw of 0.8 gives 3 + int(3.2), so six syllables.
            const int syllables = 3 + int(random.Uniform() * 4.0);
            // The base is drawn once per phrase and the top once per syllable: from 3000, each
            // syllable rises to somewhere between 3750 and 4500.
            const double base = random.Range(2600.0, 3400.0);
            double at = t;
            for (int s = 0; s < syllables; ++s) {
                const double length = random.Range(0.05, 0.09);
                PondVoices::Chirp(out, at, pan, level, base, base * random.Range(1.25, 1.5), length);
                at += length + random.Range(0.05, 0.11);
            }
        } else {
            const double high = random.Range(2300.0, 2800.0);
            // With high at 2500, the first note falls to 2325 and the second goes from 2100 to
            // 2000. The second starts 0.06 s after the first has ended.
            PondVoices::Chirp(out, t, pan, level * 0.8, high, high * 0.93, 0.28);
            PondVoices::Chirp(out, t + 0.34, pan, level * 0.7, high * 0.84, high * 0.8, 0.36);
        }
    }
}

void Frogs(StereoBuffer& out, Random& random, double gain) {
    for (double t = random.Range(0.2, 1.5); t < span - 1.0; t += random.Range(1.4, 3.4)) {
        // Drawn once per call, so a group of croaks comes from one place.
        const double pan = random.Range(-0.8, 0.8);
        if (random.Uniform() < 0.6) {
            const int croaks = 2 + int(random.Uniform() * 2.0);
            const double pitch = random.Range(290.0, 360.0);
            for (int c = 0; c < croaks; ++c) {
                // Croaks start 0.27 s apart. A third one starts 0.54 s after t, which the 1.0 s
                // margin in the loop above leaves room for.
                PondVoices::Croak(out, t + c * 0.27, pan, gain, pitch, 0.18, random.Range(40.0, 50.0));
            }
        } else {
            // The other kind of call is a single croak, lower and at about half the gain.
            PondVoices::Croak(out, t, pan, gain * 0.55, random.Range(190.0, 240.0), 0.38, random.Range(26.0, 32.0));
        }
    }
}

void Crickets(StereoBuffer& out, Random& random, int count, double gain) {
    for (int c = 0; c < count; ++c) {
        // Position, pitch, period, pulse count and level are drawn once per insect and then kept,
        // so each stays recognisable as the layers add up.
        const double pan = random.Range(-0.85, 0.85);
        const double frequency = random.Range(4300.0, 4900.0);
        const double period = random.Range(0.42, 0.7);
        const int pulses = 3 + int(random.Uniform() * 2.0);
        const double level = gain * random.Range(0.5, 1.0);
        // Crickets pause now and then, each on its own rhythm.
        for (double t = random.Range(0.0, period); t < span; t += period * random.Range(0.97, 1.03)) {
            if (random.Uniform() < 0.12) {
                // The loop's own step still follows the continue. With a period of 0.5 and a pause
                // of 1.0, the next call comes about 1.5 s after the skipped one.
                t += random.Range(0.5, 1.5);
                continue;
            }
            PondVoices::Cricket(out, t, pan, level, frequency, pulses);
        }
    }
}

void Owl(StereoBuffer& out, double at, double pan, double gain) {
    // Three hoots at one position and nearly the same pitch read as one bird. Nothing is drawn at
    // random, so moving an owl leaves the rest of its scene unchanged.
    PondVoices::Hoot(out, at, pan, gain, 340.0, 0.5);
    PondVoices::Hoot(out, at + 0.85, pan, gain * 0.8, 345.0, 0.28);
    PondVoices::Hoot(out, at + 1.2, pan, gain * 0.9, 335.0, 0.7);
}

StereoBuffer Morning(Random& random) {
    StereoBuffer out(std::size_t(span * sampleRate));
    PondVoices::WaterBed(out, 0.4, 11);
    // Drops draws before Birds from the same generator, so swapping the two would change both.
    Drops(out, random, 1.5, 4.0, 0.16);
    Birds(out, random, 2.0, 4.5, 0.28);
    return out;
}

StereoBuffer Noon(Random& random) {
    StereoBuffer out(std::size_t(span * sampleRate));
    PondVoices::WaterBed(out, 0.45, 21);
    // The Shrill and Buzz calls are placed by hand and take no draws from the generator, so they
    // can be moved without altering the drops or birds below.
    PondVoices::Shrill(out, 1.0, -0.5, 0.05, 9.0, 5600.0, 46.0, 22);
    PondVoices::Shrill(out, 12.0, 0.6, 0.045, 8.0, 6100.0, 52.0, 23);
    PondVoices::Shrill(out, 21.5, -0.1, 0.04, 8.5, 5300.0, 40.0, 24);
    PondVoices::Buzz(out, 4.5, 0.05, 205.0, 3.5, -0.9, 0.7, 25);
    PondVoices::Buzz(out, 16.0, 0.04, 232.0, 2.8, 0.8, -0.4, 26);
    PondVoices::Buzz(out, 26.0, 0.045, 190.0, 3.2, -0.3, 0.9, 27);
    Drops(out, random, 3.0, 6.0, 0.1);
    // Wider gaps and a gain of 0.05, against 0.28 in the morning, push the birds into the
    // distance.
    Birds(out, random, 7.0, 11.0, 0.05);
    return out;
}

StereoBuffer Afternoon(Random& random) {
    StereoBuffer out(std::size_t(span * sampleRate));
    PondVoices::Breeze(out, 0.8, 31);
    PondVoices::ReedRustle(out, 0.35, 32);
    PondVoices::WaterBed(out, 0.35, 33);
    Drops(out, random, 3.0, 7.0, 0.08);
    return out;
}

StereoBuffer Dusk(Random& random) {
    StereoBuffer out(std::size_t(span * sampleRate));
    PondVoices::WaterBed(out, 0.3, 41);
    PondVoices::Breeze(out, 0.2, 42);
    Frogs(out, random, 0.45);
    // One quiet cricket sits well below the frogs, at a gain of 0.04 against 0.45.
    Crickets(out, random, 1, 0.04);
    return out;
}

StereoBuffer Night(Random& random) {
    StereoBuffer out(std::size_t(span * sampleRate));
    PondVoices::WaterBed(out, 0.3, 51);
    Crickets(out, random, 3, 0.1);
    // The two owl calls lie on opposite sides, the second a little softer.
    Owl(out, 6.0, -0.6, 0.16);
    Owl(out, 19.5, 0.5, 0.13);
    Drops(out, random, 4.0, 8.0, 0.06);
    return out;
}

// "Nom": the mouth closing on a falling gulp, with a soft lip click.
void Gulp(StereoBuffer& out, double at, double gain, double from, double to) {
    const auto start = static_cast<std::size_t>(at * sampleRate);
    const auto frames = static_cast<std::size_t>(0.13 * sampleRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i) / double(frames);
        // The phase is summed step by step because the frequency changes as it goes. Multiplying
        // the current frequency by the elapsed time would bend the glide. From 260 to 140, the
        // halfway point is 200 Hz.
        phase += 2.0 * pi * (from + (to - from) * t) / sampleRate;
        // The level rises over the first 1/25 of the gulp, about 5 ms, then falls towards zero at
        // its end, so neither edge clicks.
        const double envelope = std::min(1.0, t * 25.0) * std::pow(1.0 - t, 1.5);
        const double value = std::sin(phase) + 0.35 * std::sin(2.0 * phase) + 0.12 * std::sin(3.0 * phase);
        out.AddPanned(start + i, float(gain * envelope * value), 0.0f);
    }
    // The last argument depends on the start time, 3 for a gulp at 0.0 and 173 for one at 0.17, so
    // two gulps in one sound do not pass the same value.
    PondVoices::NoiseSweep(out, at, 0.0, gain * 1.2, 0.03, 1800.0, 700.0, 1.5, 0.2, std::uint64_t(at * 1000) + 3);
}

// One-shots start a few milliseconds in, so even a sharp attack begins from silence after encoding.
StereoBuffer Delayed(const StereoBuffer& sound, double seconds) {
    // The buffer grows by the lead, so the end of the sound is not cut. At a rate of 48000, 0.004
    // s is 192 frames.
    const auto lead = static_cast<std::size_t>(seconds * sampleRate);
    StereoBuffer out(sound.Frames() + lead);
    std::copy(sound.left.begin(), sound.left.end(), out.left.begin() + long(lead));
    std::copy(sound.right.begin(), sound.right.end(), out.right.begin() + long(lead));
    return out;
}

StereoBuffer Silence(double seconds) {
    return StereoBuffer(static_cast<std::size_t>(seconds * sampleRate));
}

}  // namespace

std::vector<std::string> PondSounds::Names() {
    // These names must stay in step with the digit ranges that IsBackground and Render accept.
    return {"pond0", "pond1", "pond2", "pond3", "pond4", "oneshot0", "oneshot1", "oneshot2",
            "oneshot3", "oneshot4", "oneshot5", "oneshot6"};
}

bool PondSounds::IsBackground(const std::string& name) {
    // The length is tested first, which makes name[4] valid and rejects a name such as "pond10".
    return name.size() == 5 && name.rfind("pond", 0) == 0 && name[4] >= '0' && name[4] <= '4';
}

std::optional<StereoBuffer> PondSounds::Render(const std::string& name) {
    if (IsBackground(name)) {
        // Subtracting '0' turns the digit into its number, so "pond3" gives 3.
        return Background(name[4] - '0');
    }
    if (name.size() == 8 && name.rfind("oneshot", 0) == 0 && name[7] >= '0' && name[7] <= '6') {
        const auto sound = OneShot(name[7] - '0');
        // The lead is added here rather than in OneShot, so it applies to all the effects alike.
        return sound ? std::optional<StereoBuffer>(Delayed(*sound, 0.004)) : std::nullopt;
    }
    return std::nullopt;
}

StereoBuffer PondSounds::Background(int index) {
    // Each scene has its own seed, so changing the draws in one leaves the others as they were.
    // The one-shots count from 2000 for the same reason.
    Random random(1000 + std::uint64_t(index));
    switch (index) {
    case 0:
        return Morning(random);
    case 1:
        return Noon(random);
    case 2:
        return Afternoon(random);
    case 3:
        return Dusk(random);
    // Render lets through 0 to 4, so from there this branch means index 4.
    default:
        return Night(random);
    }
}

std::optional<StereoBuffer> PondSounds::OneShot(int index) {
    Random random(2000 + std::uint64_t(index));
    switch (index) {
    case 0: {  // a committed turn: water swirling round
        StereoBuffer out = Silence(0.6);
        // Two sweeps overlap on opposite sides, one rising and the other, 0.08 s later, falling,
        // which carries the swirl from left to right.
        PondVoices::NoiseSweep(out, 0.0, -0.35, 1.0, 0.55, 320.0, 1500.0, 3.0, 0.45, 1);
        PondVoices::NoiseSweep(out, 0.08, 0.35, 0.6, 0.45, 1100.0, 420.0, 4.0, 0.4, 2);
        PondVoices::Drop(out, 0.27, 0.2, 0.25, 900.0, 0.02);
        PondVoices::Drop(out, 0.37, -0.2, 0.18, 1250.0, 0.018);
        return out;
    }
    case 1: {  // the enemy's nom
        StereoBuffer out = Silence(0.4);
        Gulp(out, 0.0, 0.8, 260.0, 140.0);
        // The second gulp starts 0.04 s after the first has ended, slightly lower and softer.
        Gulp(out, 0.17, 0.7, 230.0, 120.0);
        return out;
    }
    case 2: {  // the morning's small frog, chosen as centre: a bright "rib-bit"
        StereoBuffer out = Silence(0.45);
        PondVoices::Croak(out, 0.0, 0.0, 1.0, 640.0, 0.12, 72.0);
        // The second syllable is lower and a little quieter than the first.
        PondVoices::Croak(out, 0.17, 0.0, 0.9, 580.0, 0.17, 64.0);
        return out;
    }
    case 3: {  // the afternoon's deep-throated creature: a low "brrup"
        StereoBuffer out = Silence(0.55);
        PondVoices::Croak(out, 0.0, 0.0, 1.0, 175.0, 0.32, 30.0);
        PondVoices::Drop(out, 0.3, 0.0, 0.5, 420.0, 0.045);
        return out;
    }
    case 4: {  // no caller in the game; a single soft drop keeps the list whole
        StereoBuffer out = Silence(0.35);
        PondVoices::Drop(out, 0.0, 0.0, 1.0, 880.0, 0.035);
        PondVoices::Drop(out, 0.09, 0.15, 0.3, 1300.0, 0.02);
        return out;
    }
    case 5: {  // seeds bursting from the nest: a puff and a sprinkle
        StereoBuffer out = Silence(0.5);
        PondVoices::NoiseSweep(out, 0.0, 0.0, 1.0, 0.26, 2600.0, 700.0, 0.8, 0.08, 5);
        // The random start times stop at 0.38 s, leaving 0.12 s of the buffer after the latest
        // one.
        for (int i = 0; i < 14; ++i) {
            PondVoices::Drop(out, random.Range(0.05, 0.38), random.Range(-0.8, 0.8), random.Range(0.12, 0.25),
                             random.Range(2800.0, 4800.0), 0.004);
        }
        return out;
    }
    // Reached from Render with index 6, the last digit it accepts.
    default: {  // a splash with droplets falling back
        StereoBuffer out = Silence(0.8);
        PondVoices::NoiseSweep(out, 0.0, 0.0, 1.0, 0.5, 5200.0, 600.0, 0.6, 0.04, 6);
        PondVoices::NoiseSweep(out, 0.0, 0.1, 0.6, 0.32, 1500.0, 300.0, 1.2, 0.06, 7);
        // The droplets start no earlier than 0.12 s, so the splash is heard first.
        for (int i = 0; i < 9; ++i) {
            PondVoices::Drop(out, random.Range(0.12, 0.6), random.Range(-0.7, 0.7), random.Range(0.15, 0.3),
                             random.Range(800.0, 2000.0), random.Range(0.015, 0.03));
        }
        return out;
    }
    }
}

}  // namespace Brenvik::AudioTool
