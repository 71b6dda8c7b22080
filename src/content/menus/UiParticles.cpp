/*
 * Draws a particle system within a canvas element by lending it the element's draw settings for
 * one call; a missing system, or one no longer alive, draws nothing.
 */
#include "content/menus/UiParticles.h"

#include "engine/particles/ParticleSystem.h"

namespace Content {

void UiParticles::Draw(Engine::Renderer& renderer, const Engine::UI::CanvasItem& item) {
    if (!_system || !_system->IsAlive()) {
        return;
    }
    const Engine::Vector2 centre = item.rect.Center();
    const float scale = _unitsPerParticle * item.scale;
    const Engine::Matrix4x4 model = Engine::Matrix4x4::Translate({centre.x, centre.y, 0.0f}) *
                                    Engine::Matrix4x4::Scale({scale, scale, 1.0f});
    // Kept as a copy and put back after drawing, so the fade starts from the system's own alpha
    // each time: 0.8 under an item at 0.5 gives 0.4, and does not shrink further on the next draw.
    const Engine::DrawSettings kept = _system->settings;
    _system->settings = SettingsFor(item);
    _system->settings.tint = kept.tint.WithAlpha(kept.tint.a * item.alpha);
    _system->Draw(renderer, model);
    _system->settings = kept;
}

} // namespace Content
