#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vellmar/hud/UIBase.h"
#include "vellmar/state/ComfortSettings.h"
#include "vellmar/state/GameManager.h"

#include <algorithm>
#include <array>
#include <optional>

namespace Content {

// The time of the game in play and the stars a win would earn now: three small stars, those
// already lost greyed, over a bar that drains until the next one goes. Stars come from the
// time alone, so the player sees the clock they are measured by. Hidden with Hide timer.
// (Kept in its header: the build compiles sources in fixed batches, and one more source file
// would move every file after it into another batch.)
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
    static Reading Read(int seconds) {
        const std::optional<Vellmar::UIBase::StarLimits> limits = Vellmar::UIBase::LimitsForStars();
        if (!limits) {
            return {};
        }
        const auto part = [](int from, int to, int at) {
            return std::clamp(static_cast<float>(to - at) / static_cast<float>(std::max(1, to - from)), 0.0f, 1.0f);
        };
        if (seconds <= limits->three) {
            return {3, part(0, limits->three, seconds)};
        }
        if (seconds <= limits->two) {
            return {2, part(limits->three, limits->two, seconds)};
        }
        return {1, 0.0f};
    }

protected:
    void LateUpdate() override {
        const bool shown = ui && !Vellmar::ComfortSettings::Current().hideTimer;
        if (plate && plate->ActiveSelf() != shown) {
            plate->SetActive(shown);
        }
        if (!shown || (ui->secondsPlayed == shownSeconds && Vellmar::GameManager::level == shownLevel)) {
            return;
        }
        shownSeconds = ui->secondsPlayed;
        shownLevel = Vellmar::GameManager::level;
        if (time) {
            time->text = Vellmar::UIBase::TimeText(shownSeconds);
        }
        const Reading reading = Read(shownSeconds);
        for (std::size_t i = 0; i < stars.size(); ++i) {
            if (stars[i]) {
                stars[i]->color = static_cast<int>(i) < reading.stars ? earned : lost;
            }
        }
        if (drain) {
            drain->anchorMax.x = reading.left;
        }
    }

private:
    int shownSeconds = -1;
    int shownLevel = -1;
};

} // namespace Content
