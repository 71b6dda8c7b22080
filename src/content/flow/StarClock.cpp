/*
 * Turns the seconds played into a star count and a bar length, then puts them on the display. Read
 * compares the time with the two star limits, and LateUpdate paints what it returns. The last
 * seconds and level painted are remembered, so a frame in which neither changed leaves text,
 * colours and bar alone.
 */
#include "content/flow/StarClock.h"

#include "vellmar/state/ComfortSettings.h"
#include "vellmar/state/GameManager.h"

#include <algorithm>
#include <optional>

namespace Content {

StarClock::Reading StarClock::Read(int seconds) {
    const std::optional<Vellmar::UIBase::StarLimits> limits = Vellmar::UIBase::LimitsForStars();
    if (!limits) {
        return {};
    }
    // With a limit of 60, second 45 gives (60 - 45) / 60 = 0.25; max keeps two equal limits from
    // dividing by zero.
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

void StarClock::LateUpdate() {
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

} // namespace Content
