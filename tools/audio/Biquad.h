/*
 * Filters one signal a sample at a time from its last two inputs and outputs. A setter replaces
 * the coefficients but leaves that history alone, so a sweep can retune between samples without
 * restarting the signal. The history belongs to one signal, so left and right need an instance
 * each.
 */
#pragma once

#include "StereoBuffer.h"

#include <cmath>

namespace Brenvik::AudioTool {

// RBJ cookbook biquad; coefficients may change every sample for sweeps.
class Biquad {
public:
    void Lowpass(double frequency, double q) { Set(frequency, q, 0); }
    void Highpass(double frequency, double q) { Set(frequency, q, 1); }
    void Bandpass(double frequency, double q) { Set(frequency, q, 2); }

    double Process(double x) {
        const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
        _x2 = _x1;
        _x1 = x;
        _y2 = _y1;
        _y1 = y;
        return y;
    }

private:
    // These defaults pass the input through unchanged until a setter is called.
    double _b0 = 1.0, _b1 = 0.0, _b2 = 0.0, _a1 = 0.0, _a2 = 0.0;
    double _x1 = 0.0, _x2 = 0.0, _y1 = 0.0, _y2 = 0.0;

    void Set(double frequency, double q, int kind) {
        // The cap keeps w at or below 0.9 pi, where the sine is still positive. At a rate of
        // 48000, a request for 30000 becomes 21600.
        const double nyquistSafe = std::fmin(frequency, sampleRate * 0.45);
        const double w = 2.0 * pi * nyquistSafe / sampleRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        const double a0 = 1.0 + alpha;
        double b0 = 0.0, b1 = 0.0, b2 = 0.0;
        if (kind == 0) {
            b0 = (1.0 - c) / 2.0;
            b1 = 1.0 - c;
            b2 = b0;
        } else if (kind == 1) {
            b0 = (1.0 + c) / 2.0;
            b1 = -(1.0 + c);
            b2 = b0;
        } else {
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
        }
        // Dividing by a0 here spares Process a division per sample.
        _b0 = b0 / a0;
        _b1 = b1 / a0;
        _b2 = b2 / a0;
        _a1 = -2.0 * c / a0;
        _a2 = (1.0 - alpha) / a0;
    }
};

}  // namespace Brenvik::AudioTool
