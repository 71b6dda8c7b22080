#pragma once

#include "engine/render/Image.h"

#include <string>
#include <vector>

// The game's icon for desktops and app launchers: the title's emblem, the dragonfly on its
// lily pad, on a disc of deep water so it reads on light and dark panels alike. Drawn by the
// game's own shape code at every size, never scaled from one picture.
class AppIcon {
public:
    AppIcon() = delete;

    // The sizes of the hicolor theme's folders the icon is written to.
    static const std::vector<int>& Sizes();
    static Engine::Image Draw(int size);
    // Writes folder/NxN/apps/name.png for every size; false with the reason logged.
    static bool WriteTheme(const std::string& folder, const std::string& name);
};
