#pragma once

// The synthesised recipes, by name: the pond backgrounds pond0..pond4 (one per difficulty,
// morning to night) and the one-shots oneshot0..oneshot6 of the game's numbered list.

#include "StereoBuffer.h"

#include <optional>
#include <string>
#include <vector>

namespace Brenvik::AudioTool {

class PondSounds {
public:
    static constexpr double backgroundSeconds = 30.0;
    static constexpr double backgroundFadeSeconds = 2.5;

    static std::vector<std::string> Names();
    static bool IsBackground(const std::string& name);

    // A background comes back longer than its loop by the fade; one-shots at their length.
    static std::optional<StereoBuffer> Render(const std::string& name);

private:
    static StereoBuffer Background(int index);
    static std::optional<StereoBuffer> OneShot(int index);
};

}  // namespace Brenvik::AudioTool
