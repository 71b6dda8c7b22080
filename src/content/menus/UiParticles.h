#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

namespace Engine {
class ParticleSystem;
}

namespace Content {

// Draws a particle system among the menu's elements, in its rectangle: one particle unit is
// unitsPerParticle canvas units, the system's origin at the rectangle's centre. The system is
// kept off the world cameras (renderLayer) and simulates as usual.
class UiParticles : public Engine::UI::Graphic {
public:
    static constexpr int hiddenRenderLayer = 30;

    explicit UiParticles(Engine::ParticleSystem* system, float unitsPerParticle)
        : _system(system), _unitsPerParticle(unitsPerParticle) {
        raycastTarget = false;
    }

    void Draw(Engine::Renderer& renderer, const Engine::UI::CanvasItem& item) override;

private:
    Engine::Handle<Engine::ParticleSystem> _system;
    float _unitsPerParticle;
};

} // namespace Content
