#pragma once

// Level measurement and the gain stages every rendered file goes through, so music, pond
// backgrounds and one-shots sit at consistent levels when the game mixes them.

#include "StereoBuffer.h"

namespace Brenvik::AudioTool {

class Loudness {
public:
    static double ToDb(double linear);
    static double FromDb(double db);

    // RMS over both channels, in dBFS (a full-scale sine reads -3 dBFS).
    static double RmsDb(const StereoBuffer& buffer);
    static double PeakDb(const StereoBuffer& buffer);

    static void Gain(StereoBuffer& buffer, double db);
    // Brings the RMS to the target, then keeps peaks under the ceiling.
    static void NormaliseRms(StereoBuffer& buffer, double targetDb, double ceilingDb);
    static void NormalisePeak(StereoBuffer& buffer, double targetDb);

    // A memoryless soft knee: it needs no state, so it cannot open a step at a loop seam.
    static void SoftLimit(StereoBuffer& buffer, double ceilingDb);

    // Short fades against clicks where a one-shot starts and ends.
    static void FadeEdges(StereoBuffer& buffer, double inSeconds, double outSeconds);
    // Drops the trailing part quieter than the threshold (relative to the peak), keeping a pad.
    static void TrimTail(StereoBuffer& buffer, double thresholdDb, double padSeconds);
};

}  // namespace Brenvik::AudioTool
