/*
 * Measures buffers and changes their level in place. Measurements come back in decibels, and the
 * normalising functions turn the difference between target and measurement into one gain for both
 * channels, which preserves the stereo balance. Limiting, fading and trimming work on the samples
 * as they stand, so their place in a chain of calls affects the result.
 */
#include "Loudness.h"

#include <algorithm>
#include <cmath>

namespace Brenvik::AudioTool {

double Loudness::ToDb(double linear) {
    // The floor avoids the logarithm of zero: silence reads as -240 dB.
    return 20.0 * std::log10(std::max(linear, 1e-12));
}

double Loudness::FromDb(double db) {
    return std::pow(10.0, db / 20.0);
}

double Loudness::RmsDb(const StereoBuffer& buffer) {
    if (buffer.Frames() == 0) {
        return ToDb(0.0);
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        sum += double(buffer.left[i]) * buffer.left[i] + double(buffer.right[i]) * buffer.right[i];
    }
    // Dividing by twice the frame count averages over both channels, so a constant 1.0 on one side
    // and silence on the other reads about -3 dB.
    return ToDb(std::sqrt(sum / (2.0 * double(buffer.Frames()))));
}

double Loudness::PeakDb(const StereoBuffer& buffer) {
    float peak = 0.0f;
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        peak = std::max({peak, std::fabs(buffer.left[i]), std::fabs(buffer.right[i])});
    }
    return ToDb(peak);
}

void Loudness::Gain(StereoBuffer& buffer, double db) {
    const auto factor = static_cast<float>(FromDb(db));
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        buffer.left[i] *= factor;
        buffer.right[i] *= factor;
    }
}

void Loudness::NormaliseRms(StereoBuffer& buffer, double targetDb, double ceilingDb) {
    if (buffer.Frames() == 0) {
        return;
    }
    // A buffer at -30 dB with a target of -18 gets +12 dB, a factor of about 3.98. The limiter
    // runs afterwards and can pull the final RMS slightly below the target.
    Gain(buffer, targetDb - RmsDb(buffer));
    SoftLimit(buffer, ceilingDb);
}

void Loudness::NormalisePeak(StereoBuffer& buffer, double targetDb) {
    if (buffer.Frames() == 0) {
        return;
    }
    // A silent buffer measures -240 dB, but its zeros stay zero under the large gain.
    Gain(buffer, targetDb - PeakDb(buffer));
}

void Loudness::SoftLimit(StereoBuffer& buffer, double ceilingDb) {
    const double ceiling = FromDb(ceilingDb);
    const double knee = ceiling * 0.7;  // below this the signal passes untouched
    const double room = ceiling - knee;
    auto shape = [&](float& sample) {
        const double magnitude = std::fabs(sample);
        if (magnitude <= knee) {
            return;
        }
        // The slope of tanh is 1 at the knee, so the curve joins the untouched part smoothly and
        // levels off towards the ceiling. With a ceiling of 1.0 the knee is 0.7, and an input of
        // 1.0 comes out near 0.93.
        const double shaped = knee + room * std::tanh((magnitude - knee) / room);
        sample = static_cast<float>(std::copysign(shaped, double(sample)));
    };
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        shape(buffer.left[i]);
        shape(buffer.right[i]);
    }
}

void Loudness::FadeEdges(StereoBuffer& buffer, double inSeconds, double outSeconds) {
    const std::size_t frames = buffer.Frames();
    // Both fades are capped at the buffer's length. Where they overlap in a short sound, their
    // gains multiply.
    const auto fadeIn = std::min(frames, static_cast<std::size_t>(inSeconds * sampleRate));
    const auto fadeOut = std::min(frames, static_cast<std::size_t>(outSeconds * sampleRate));
    for (std::size_t i = 0; i < fadeIn; ++i) {
        const auto g = static_cast<float>(double(i) / double(fadeIn));
        buffer.left[i] *= g;
        buffer.right[i] *= g;
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        // The very last frame reaches exactly zero.
        const auto g = static_cast<float>(double(i) / double(fadeOut));
        buffer.left[frames - 1 - i] *= g;
        buffer.right[frames - 1 - i] *= g;
    }
}

void Loudness::TrimTail(StereoBuffer& buffer, double thresholdDb, double padSeconds) {
    // Decibels add where factors multiply: a peak of -6 dB and a threshold of -60 put the cut at
    // -66 dB.
    const double threshold = FromDb(PeakDb(buffer) + thresholdDb);
    std::size_t last = 0;
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        if (std::fabs(buffer.left[i]) > threshold || std::fabs(buffer.right[i]) > threshold) {
            last = i;
        }
    }
    // Adding 1 turns the index into a count: a last loud frame of 999 and a pad of 100 frames keep
    // 1100, if the buffer has that many.
    const auto keep = std::min(buffer.Frames(), last + 1 + static_cast<std::size_t>(padSeconds * sampleRate));
    buffer.Resize(keep);
}

}  // namespace Brenvik::AudioTool
