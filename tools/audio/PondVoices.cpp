/*
 * Synthesises short sounds and continuous beds sample by sample and mixes them into a caller's
 * stereo buffer. The timed voices turn seconds into frames, run an oscillator or filtered noise
 * through an envelope, and add the result from their start frame on. The beds run over the whole
 * buffer and let slow drifts steer their level and filters. No state outlives a call, so voices
 * can be layered freely, and the noise depends only on the seed or start time passed in.
 */
#include "PondVoices.h"

#include "Biquad.h"
#include "Drift.h"
#include "Random.h"

#include <algorithm>
#include <cmath>

namespace Brenvik::AudioTool {

namespace {

// Negative times become frame 0, because converting a negative double to an unsigned type is
// undefined. A voice placed before the start therefore begins at the start instead of being
// dropped.
std::size_t Frame(double seconds) {
    return static_cast<std::size_t>(std::max(0.0, seconds) * sampleRate);
}

// Rises over attack, falls over the rest: smooth at both ends so nothing clicks.
double Swell(double t, double attack) {
    // t is the position in the sound from 0 to 1, and attack is the share of it spent rising. With
    // attack 0.3 the level is about 0.71 at t = 0.15, 1 at t = 0.3 and 0.5 at t = 0.65.
    if (t <= 0.0 || t >= 1.0) {
        return 0.0;
    }
    if (t < attack) {
        return std::sin(0.5 * pi * t / attack);
    }
    const double fall = (t - attack) / (1.0 - attack);
    return 0.5 + 0.5 * std::cos(pi * fall);
}

}  // namespace

// The phase is summed from the momentary frequency, since multiplying a changing frequency by time
// would bend the pitch wrongly. The pitch climbs towards 1.9 times the given one, so 800 Hz heads
// for 1520 Hz.
void PondVoices::Drop(StereoBuffer& out, double at, double pan, double gain, double frequency, double decay) {
    const std::size_t start = Frame(at);
    // After six decay times the envelope is down to about 0.0025, so cutting the sound there
    // leaves no audible step.
    const auto length = static_cast<std::size_t>(decay * 6.0 * sampleRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < length; ++i) {
        const double t = double(i) / sampleRate;
        // The rise is fast at first and then settles, as a bubble's resonance does.
        const double f = frequency * (1.0 + 0.9 * (1.0 - std::exp(-t / (decay * 0.8))));
        phase += 2.0 * pi * f / sampleRate;
        // A linear ramp over the first 1.5 ms keeps the otherwise instant onset from clicking.
        const double attack = std::min(1.0, t / 0.0015);
        const double envelope = attack * std::exp(-t / decay);
        out.AddPanned(start + i, float(gain * envelope * std::sin(phase)), float(pan));
    }
}

// The pitch eases out: it moves quickly at first and slows towards its goal. From 3000 to 5000 Hz
// it has reached 4500 Hz halfway through. A length of zero gives no frames, so the division by
// frames is never reached.
void PondVoices::Chirp(StereoBuffer& out, double at, double pan, double gain, double from, double to,
                       double length) {
    const std::size_t start = Frame(at);
    const std::size_t frames = Frame(length);
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i) / double(frames);
        const double f = from + (to - from) * (1.0 - (1.0 - t) * (1.0 - t));
        phase += 2.0 * pi * f / sampleRate;
        const double envelope = std::pow(std::sin(pi * t), 2.0);
        const double value = std::sin(phase) + 0.18 * std::sin(2.0 * phase);
        out.AddPanned(start + i, float(gain * envelope * value), float(pan));
    }
}

// Pulses start 26 ms apart and last 14 ms, leaving 12 ms of silence between them. Five pulses span
// 0.118 s, as the last one starts at 0.104 s.
void PondVoices::Cricket(StereoBuffer& out, double at, double pan, double gain, double frequency, int pulses) {
    constexpr double pulseLength = 0.014;
    constexpr double pulseSpacing = 0.026;
    for (int p = 0; p < pulses; ++p) {
        const std::size_t start = Frame(at + p * pulseSpacing);
        const std::size_t frames = Frame(pulseLength);
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = double(i) / double(frames);
            // The last pulse is softer, so the chirp tails off instead of stopping at full level.
            const double envelope = std::pow(std::sin(pi * t), 2.0) * (p == pulses - 1 ? 0.7 : 1.0);
            // The pitch is constant, so phase can come straight from the frame index, and each
            // pulse starts again at zero phase.
            const double phase = 2.0 * pi * frequency * double(i) / sampleRate;
            const double value = std::sin(phase) + 0.12 * std::sin(3.0 * phase);
            out.AddPanned(start + i, float(gain * envelope * value), float(pan));
        }
    }
}

// Two phases run side by side: one carries the tone, the other counts pulses in whole cycles. The
// pitch bows up by 8 percent in the middle and returns to where it began.
void PondVoices::Croak(StereoBuffer& out, double at, double pan, double gain, double frequency, double length,
                       double pulseRate) {
    const std::size_t start = Frame(at);
    const std::size_t frames = Frame(length);
    double phase = 0.0;
    double pulsePhase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i) / double(frames);
        const double f = frequency * (1.0 + 0.08 * std::sin(pi * t));
        phase += 2.0 * pi * f / sampleRate;
        pulsePhase += pulseRate / sampleRate;
        // Cubing the raised cosine narrows each pulse: where the plain curve is at 0.5, this one
        // is at 0.125, which leaves clear gaps between pulses.
        const double pulse = std::pow(0.5 - 0.5 * std::cos(2.0 * pi * pulsePhase), 3.0);
        // Odd harmonics give the hollow, reedy throat sound.
        const double value = std::sin(phase) + 0.5 * std::sin(3.0 * phase) + 0.25 * std::sin(5.0 * phase);
        out.AddPanned(start + i, float(gain * Swell(t, 0.15) * pulse * value * 0.6), float(pan));
    }
}

void PondVoices::Hoot(StereoBuffer& out, double at, double pan, double gain, double frequency, double length) {
    const std::size_t start = Frame(at);
    const std::size_t frames = Frame(length);
    // The seed comes from the start time in milliseconds, so hoots at different times get
    // different breath noise while a repeated render gets the same. A hoot at 2.5 s uses seed
    // 2517.
    Random random(static_cast<std::uint64_t>(at * 1000.0) + 17);
    Biquad breath;
    breath.Bandpass(frequency * 1.5, 3.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i) / double(frames);
        // The pitch lifts for the first 62 percent of the hoot, peaking near 1.04 times the base,
        // while a steady fall pulls it down to 0.95 at the end.
        const double f = frequency * (1.0 + 0.06 * std::sin(pi * std::min(1.0, t * 1.6)) - 0.05 * t);
        phase += 2.0 * pi * f / sampleRate;
        const double envelope = Swell(t, 0.3);
        const double value = std::sin(phase) + 0.15 * std::sin(2.0 * phase) + 1.5 * breath.Process(random.Noise());
        out.AddPanned(start + i, float(gain * envelope * value), float(pan));
    }
}

// Each channel filters its own noise, with the right band 4 percent higher, which makes the sweep
// sound wide. Both from and to must be above zero for the ratio between them to work.
void PondVoices::NoiseSweep(StereoBuffer& out, double at, double pan, double gain, double length, double from,
                            double to, double q, double attack, std::uint64_t seed) {
    const std::size_t start = Frame(at);
    const std::size_t frames = Frame(length);
    Random random(seed);
    Biquad left;
    Biquad right;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i) / double(frames);
        // The sweep moves by equal ratios, which the ear hears as even steps: from 400 to 1600 Hz
        // the midpoint is 800 Hz, not 1000.
        const double centre = from * std::pow(to / from, t);
        left.Bandpass(centre, q);
        right.Bandpass(centre * 1.04, q);
        const double envelope = Swell(t, attack);
        const double l = left.Process(random.Noise()) * envelope * gain;
        const double r = right.Process(random.Noise()) * envelope * gain;
        // Pan -1..1 maps to an angle of 0 to a quarter turn, so cosine and sine keep the total
        // power level. The factor 1.414 brings both sides back to about 1 at the centre.
        const double angle = (pan + 1.0) * 0.25 * pi;
        // This voice writes to the channels directly, so it must itself drop the frames that run
        // past the end of the buffer.
        if (start + i < out.Frames()) {
            out.left[start + i] += float(l * std::cos(angle) * 1.414);
            out.right[start + i] += float(r * std::sin(angle) * 1.414);
        }
    }
}

// Six harmonics at 1/h strength approximate a sawtooth, and the lowpass takes off its edge. They
// all derive from one phase, so they stay locked together while the pitch wobbles.
void PondVoices::Buzz(StereoBuffer& out, double at, double gain, double frequency, double length, double panFrom,
                      double panTo, std::uint64_t seed) {
    const std::size_t start = Frame(at);
    const std::size_t frames = Frame(length);
    Drift wobble(seed, -1.0, 1.0, 0.09);
    Biquad tone;
    tone.Lowpass(1800.0, 0.7);
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i) / double(frames);
        phase += 2.0 * pi * frequency * (1.0 + 0.03 * wobble.Next()) / sampleRate;
        double value = 0.0;
        for (int h = 1; h <= 6; ++h) {
            value += std::sin(h * phase) / h;
        }
        const double envelope = std::pow(std::sin(pi * t), 2.0);
        const double pan = panFrom + (panTo - panFrom) * t;
        out.AddPanned(start + i, float(gain * envelope * tone.Process(value)), float(pan));
    }
}

void PondVoices::Shrill(StereoBuffer& out, double at, double pan, double gain, double length, double frequency,
                        double pulseRate, std::uint64_t seed) {
    const std::size_t start = Frame(at);
    const std::size_t frames = Frame(length);
    Random random(seed);
    Biquad band;
    band.Bandpass(frequency, 6.0);
    double pulsePhase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i) / double(frames);
        pulsePhase += pulseRate / sampleRate;
        // The pulse moves between 0.35 and 1, so the noise dips between beats but never falls
        // silent.
        const double pulse = 0.35 + 0.65 * std::pow(0.5 - 0.5 * std::cos(2.0 * pi * pulsePhase), 2.0);
        const double envelope = Swell(t, 0.35);
        out.AddPanned(start + i, float(gain * envelope * pulse * band.Process(random.Noise()) * 3.0), float(pan));
    }
}

// Two layers make the bed: a steady low rumble, and a resonant lapping whose centre wanders. Each
// drift has its own seed offset, so level, lapping and colour don't move in step.
void PondVoices::WaterBed(StereoBuffer& out, double gain, std::uint64_t seed) {
    Random random(seed);
    Biquad lowLeft;
    Biquad lowRight;
    lowLeft.Lowpass(420.0, 0.6);
    lowRight.Lowpass(440.0, 0.6);
    Biquad lapLeft;
    Biquad lapRight;
    Drift swell(seed + 1, 0.25, 1.0, 2.7);
    Drift lap(seed + 2, 0.0, 1.0, 0.8);
    Drift centre(seed + 3, 280.0, 700.0, 1.3);
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double s = swell.Next();
        // Cubing keeps the laps rare: a drift value of 0.5 gives only 0.125, so just the peaks
        // stand out.
        const double lapping = std::pow(lap.Next(), 3.0);
        const double c = centre.Next();
        // Retuning a filter on every sample would be costly and the centre moves slowly, so every
        // 32nd frame is enough. Frame 0 is included, which sets the filters before their first
        // use.
        if (i % 32 == 0) {
            lapLeft.Bandpass(c, 2.5);
            lapRight.Bandpass(c * 1.07, 2.5);
        }
        const double l = lowLeft.Process(random.Noise()) * s + lapLeft.Process(random.Noise()) * lapping * 1.6;
        const double r = lowRight.Process(random.Noise()) * s + lapRight.Process(random.Noise()) * lapping * 1.6;
        out.left[i] += float(l * gain);
        out.right[i] += float(r * gain);
    }
}

void PondVoices::Breeze(StereoBuffer& out, double gain, std::uint64_t seed) {
    Random random(seed);
    Biquad left;
    Biquad right;
    Drift gust(seed + 1, 0.15, 1.0, 3.1);
    Drift centre(seed + 2, 260.0, 950.0, 2.3);
    Drift balance(seed + 3, -0.5, 0.5, 4.0);
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double g = gust.Next();
        const double c = centre.Next();
        const double b = balance.Next();
        if (i % 32 == 0) {
            left.Bandpass(c, 0.8);
            right.Bandpass(c * 1.1, 0.8);
        }
        // The gust is squared to deepen the lulls, and the balance shifts level between the sides:
        // at 0.5 the left plays at half level and the right at one and a half.
        out.left[i] += float(left.Process(random.Noise()) * g * g * gain * (1.0 - b));
        out.right[i] += float(right.Process(random.Noise()) * g * g * gain * (1.0 + b));
    }
}

void PondVoices::ReedRustle(StereoBuffer& out, double gain, std::uint64_t seed) {
    Random random(seed);
    Biquad left;
    Biquad right;
    left.Highpass(2600.0, 0.7);
    right.Highpass(2900.0, 0.7);
    Drift gust(seed + 1, 0.0, 1.0, 1.7);
    double grainLeft = 0.0;
    double grainRight = 0.0;
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double g = std::pow(gust.Next(), 2.0);
        // Sparse dry leaf ticks, denser when the gust is strong.
        if (random.Uniform() < 0.0009 * g) {
            grainLeft = 1.0;
        }
        if (random.Uniform() < 0.0009 * g) {
            grainRight = 1.0;
        }
        // A tick halves about every 460 samples. A new one sets the level to 1 instead of adding
        // to it, so close ticks can't build up.
        grainLeft *= 0.9985;
        grainRight *= 0.9985;
        out.left[i] += float(left.Process(random.Noise()) * (0.25 * g + grainLeft) * gain);
        out.right[i] += float(right.Process(random.Noise()) * (0.25 * g + grainRight) * gain);
    }
}

}  // namespace Brenvik::AudioTool
