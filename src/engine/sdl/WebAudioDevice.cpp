#ifdef __EMSCRIPTEN__

#include "engine/sdl/WebAudioDevice.h"

#include "engine/audio/Mixer.h"

#include <emscripten.h>

// EM_ASM blocks name their arguments $0, $1, which pedantic mode warns about.
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace Engine {

namespace {

// Frames mixed ahead of what the worklet has played: a few frames of the loop, so a frame a
// little late is not heard, and little enough that a tap's sound follows the tap.
constexpr long long Ahead = 3072;
constexpr int Block = 1024;

} // namespace

std::unique_ptr<WebAudioDevice> WebAudioDevice::Open(Mixer& mixer) {
    const bool opened = EM_ASM_INT({ return Module.brenvikSound && Module.brenvikSound.open($0) ? 1 : 0; },
                                   Mixer::SampleRate) != 0;
    if (!opened) {
        return nullptr;
    }
    return std::unique_ptr<WebAudioDevice>(new WebAudioDevice(mixer));
}

WebAudioDevice::WebAudioDevice(Mixer& owner) : mixer(owner) {}

WebAudioDevice::~WebAudioDevice() {
    EM_ASM({ Module.brenvikSound.close(); });
}

void WebAudioDevice::Advance(double /*seconds*/) {
    // Until the worklet runs (its module loads asynchronously) nothing is played or mixed.
    const double played = EM_ASM_DOUBLE({ return Module.brenvikSound.ready ? Module.brenvikSound.played : -1; });
    if (played < 0.0) {
        return;
    }
    const auto consumed = static_cast<long long>(played);
    // Behind after a stall (a hidden page): what was missed is not played late.
    if (produced < consumed) {
        produced = consumed;
    }
    long long wanted = consumed + Ahead - produced;
    while (wanted > 0) {
        const int frames = static_cast<int>(wanted < Block ? wanted : Block);
        block.resize(static_cast<std::size_t>(frames) * Mixer::Channels);
        mixer.Render(block.data(), frames);
        EM_ASM({ Module.brenvikSound.send(HEAPF32.subarray($0 >> 2, ($0 >> 2) + $1)); }, block.data(),
               frames * Mixer::Channels);
        produced += frames;
        wanted -= frames;
    }
}

} // namespace Engine

#endif
