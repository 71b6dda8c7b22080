#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
struct FramePacing;
}

namespace Vellmar {

// Kept across scene changes: a calm puzzle needs no more than 30 updates a second and a new
// picture every second frame, which spares a phone's battery.
class DynamicOptimisation : public Engine::Behaviour {
public:
    static constexpr int targetFrameRate = 30;
    static constexpr int renderFrameInterval = 2;

    // The application's frame pacing; the program hands it over when it builds the boot scene.
    static inline Engine::FramePacing* pacing = nullptr;

    static void Apply(Engine::FramePacing& framePacing);

protected:
    void Awake() override;
    void Start() override;
};

} // namespace Vellmar
