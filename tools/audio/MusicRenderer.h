#pragma once

#include "Score.h"
#include "StereoBuffer.h"

#include <string>

namespace Brenvik::AudioTool {

// Plays a score offline through FluidSynth with a General MIDI sound font.
class MusicRenderer {
public:
    explicit MusicRenderer(std::string soundFont) : _soundFont(std::move(soundFont)) {}

    // The score's length plus its tail, so the caller can fold the tail or trim it.
    // Throws std::runtime_error when the synthesiser or the sound font fails.
    StereoBuffer Render(const Score& score) const;

    static std::size_t LoopFrames(const Score& score);

private:
    std::string _soundFont;
};

}  // namespace Brenvik::AudioTool
