/*
 * Turns elapsed seconds into whole output frames and has the mixer render them into memory in
 * blocks, noting the loudest sample and the total of frames on the way.
 */
#include "engine/audio/NullAudioDevice.h"

#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

NullAudioDevice::NullAudioDevice(Mixer& owner) : mixer(owner) {}

void NullAudioDevice::Advance(double seconds) {
    // Written as a negation so that NaN is turned away too; once added to owed it would stay
    // there.
    if (!(seconds > 0.0)) {
        return;
    }
    // The fraction of a frame left over is carried, so many short frames add up exactly.
    owed += seconds * Mixer::SampleRate;
    // A step of 0.0001 s is 4.41 frames: 4 are mixed, 0.41 waits.
    const double whole = std::floor(owed);
    owed -= whole;
    auto frames = static_cast<long long>(whole);
    constexpr long long Block = 1024;
    while (frames > 0) {
        const long long n = frames < Block ? frames : Block;
        Pull(static_cast<int>(n));
        frames -= n;
    }
}

const std::vector<float>& NullAudioDevice::Pull(int frames) {
    buffer.resize(static_cast<std::size_t>(frames > 0 ? frames : 0) * Mixer::Channels);
    mixer.Render(buffer.data(), frames);
    for (const float s : buffer) {
        peak = std::max(peak, std::fabs(s));
    }
    framesMixed += frames > 0 ? frames : 0;
    return buffer;
}

} // namespace Engine
