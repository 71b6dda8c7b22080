#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vellmar/hud/UIBase.h"

#include <array>

namespace Content {

// The time of the game in play and the stars a win would earn now: three small stars, those
// already lost greyed, over a bar that drains until the next one goes. Stars come from the
// time alone, so the player sees the clock they are measured by. Hidden with Hide timer.
class StarClock : public Engine::Behaviour {
public:
    Engine::Handle<Vellmar::UIBase> ui;
    Engine::Handle<Engine::GameObject> plate;
    Engine::Handle<Engine::UI::Text> time;
    std::array<Engine::Handle<Engine::UI::Image>, 3> stars;
    Engine::Handle<Engine::UI::RectTransform> drain;
    Engine::Color earned = Engine::Color::White();
    Engine::Color lost = Engine::Color::White();

    struct Reading {
        int stars = 3;
        float left = 1.0f; // the part of the current count's time still to go, 0 to 1
    };

    // What the clock shows after seconds of the current level.
    static Reading Read(int seconds);

protected:
    void LateUpdate() override;

private:
    int shownSeconds = -1;
    int shownLevel = -1;
};

} // namespace Content
