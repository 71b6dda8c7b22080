/*
 * Eases a value from one random target to the next, one step per call. The period is converted to
 * samples, so Next is meant to be called once per sample, and the period must be positive because
 * it divides the phase.
 */
#pragma once

#include "Random.h"
#include "StereoBuffer.h"

#include <cmath>

namespace Brenvik::AudioTool {

// A control value that drifts smoothly between random targets, one every period seconds.
class Drift {
public:
    Drift(std::uint64_t seed, double low, double high, double periodSeconds)
        : _random(seed), _low(low), _high(high), _period(periodSeconds * sampleRate) {
        _from = _random.Range(_low, _high);
        _to = _random.Range(_low, _high);
    }

    double Next() {
        if (_phase >= _period) {
            _phase = 0.0;
            // Starting from the old target keeps the value continuous across the change.
            _from = _to;
            _to = _random.Range(_low, _high);
        }
        // The half cosine is flat at both ends, so there is no kink at a target. A quarter of the
        // way through, t is about 0.146.
        const double t = 0.5 - 0.5 * std::cos(pi * _phase / _period);
        _phase += 1.0;
        return _from + (_to - _from) * t;
    }

private:
    Random _random;
    double _low;
    double _high;
    double _period;
    double _phase = 0.0;
    double _from = 0.0;
    double _to = 0.0;
};

}  // namespace Brenvik::AudioTool
