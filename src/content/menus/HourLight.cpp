/*
 * Tints the drawables under this object with the sky light of the difficulty shown, or of
 * difficulty 0 without a title screen.
 */
#include "content/menus/HourLight.h"

#include "content/look/Palette.h"
#include "engine/core/Time.h"
#include "engine/render/DrawableComponent.h"
#include "engine/scene/GameObject.h"
#include "vellmar/menus/TitleScreen.h"

#include <algorithm>

namespace Content {

void HourLight::LateUpdate() {
    const int shown = Vellmar::TitleScreen::current ? std::max(0, Vellmar::TitleScreen::current->curDiff) : 0;
    const Engine::Color target = Palette::ForDifficulty(shown).skyLight;
    // A 0.1 second frame closes a tenth of the remaining gap, so the glide slows towards its
    // target.
    const float step = std::clamp(Engine::Time::DeltaTime() / glideSeconds, 0.0f, 1.0f);
    _light = Engine::Color::Lerp(_light, target, step);
    for (Engine::DrawableComponent* drawable : GameObject().GetComponentsInChildren<Engine::DrawableComponent>(true)) {
        drawable->settings.tint = _light.WithAlpha(drawable->settings.tint.a);
    }
}

} // namespace Content
