#pragma once

#include <string>

namespace Engine {

// Where the mixed sound goes. A hardware device pulls from the mixer on its own thread; a
// device without hardware pulls when the frame loop advances it, so a headless run keeps the
// same timing of what plays and ends.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::string Name() const = 0;
    // True when nothing is heard (no hardware).
    virtual bool IsSilent() const = 0;
    // Main thread, once per frame, with the frame's duration.
    virtual void Advance(double seconds) = 0;
};

} // namespace Engine
