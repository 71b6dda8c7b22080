#pragma once

// The voices of the pond, each added into a buffer at a time (seconds) and a pan (-1..1). The
// backgrounds and the one-shots are both made of them, so the two sound like one place.

#include "StereoBuffer.h"

#include <cstdint>

namespace Brenvik::AudioTool {

class PondVoices {
public:
    // A drop: a short sine whose pitch rises as the cavity closes.
    static void Drop(StereoBuffer& out, double at, double pan, double gain, double frequency, double decay);
    // A songbird syllable: a fast pitch sweep with a little second harmonic.
    static void Chirp(StereoBuffer& out, double at, double pan, double gain, double from, double to, double length);
    // A cricket chirp: a few pulses of a high tone.
    static void Cricket(StereoBuffer& out, double at, double pan, double gain, double frequency, int pulses);
    // A frog's croak: a voiced tone chopped into rapid pulses.
    static void Croak(StereoBuffer& out, double at, double pan, double gain, double frequency, double length,
                      double pulseRate);
    // An owl's hoot: a low, soft tone with breath, falling a little.
    static void Hoot(StereoBuffer& out, double at, double pan, double gain, double frequency, double length);
    // A band of noise with a shaped envelope and a centre that sweeps from one frequency to another.
    static void NoiseSweep(StereoBuffer& out, double at, double pan, double gain, double length, double from,
                           double to, double q, double attack, std::uint64_t seed);
    // A passing insect: a buzzing harmonic tone that swells and moves across.
    static void Buzz(StereoBuffer& out, double at, double gain, double frequency, double length, double panFrom,
                     double panTo, std::uint64_t seed);
    // A cicada-like shrill: high noise pulsed fast, swelling and fading.
    static void Shrill(StereoBuffer& out, double at, double pan, double gain, double length, double frequency,
                       double pulseRate, std::uint64_t seed);

    // Continuous beds over the whole buffer, decorrelated between the channels.
    static void WaterBed(StereoBuffer& out, double gain, std::uint64_t seed);
    static void Breeze(StereoBuffer& out, double gain, std::uint64_t seed);
    static void ReedRustle(StereoBuffer& out, double gain, std::uint64_t seed);
};

}  // namespace Brenvik::AudioTool
