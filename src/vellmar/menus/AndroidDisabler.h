#pragma once

#include "engine/scene/Behaviour.h"

#include <string>

namespace Vellmar {

// One weak graphics chip (the GE8320) cannot keep up with the pond's full look: a camera on it
// draws in reduced quality. On every device, an object of this kind without a camera is not
// needed and goes away.
class AndroidDisabler : public Engine::Behaviour {
public:
    // The graphics device's name; the program sets it from the renderer at start.
    static inline std::string graphicsDeviceName;

    static bool IsWeakChip(const std::string& deviceName);

    // Whether this object's camera was switched to reduced quality.
    bool Reduced() const { return reduced; }

protected:
    void Start() override;

private:
    bool reduced = false;
};

} // namespace Vellmar
