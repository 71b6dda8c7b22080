#pragma once

#include <string>

namespace Engine {

// What the platform says about itself; the SDL layer fills it at start, tests set it freely.
struct DeviceFacts {
    bool mobilePlatform = false;
    bool touchSupported = false;
    bool mousePresent = true;
    bool keyboardPresent = true;
    // Free text naming the operating system and its version, such as "Linux 6.1.0-13-amd64".
    std::string operatingSystem;

    // A pointer here is a mouse (or a pen), never a finger: texts say "click", not "tap".
    bool PointerClicks() const { return !mobilePlatform && !touchSupported; }
};

} // namespace Engine
