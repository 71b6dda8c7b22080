/*
 * Turns finger events into per-frame touches: BeginFrame drops finished ones, the event methods
 * record what happened as flags, and EndFrame turns those flags into phases. The two vectors run
 * in parallel, so an index means the same finger in both, and adding or removing must be done to
 * both.
 */
#include "engine/input/Touchscreen.h"

namespace Engine {

// The result points into touches, so a later Down or BeginFrame can leave it dangling.
const Touch* Touchscreen::Find(std::int64_t id) const {
    for (const Touch& t : touches) {
        if (t.id == id) {
            return &t;
        }
    }
    return nullptr;
}

// Skips fingers that have finished or are due to, so an id reused within the same frame starts a
// new touch.
Touch* Touchscreen::FindLive(std::int64_t id) {
    for (std::size_t i = 0; i < touches.size(); ++i) {
        const Tracked& s = tracked[i];
        if (touches[i].id == id && !s.ended && !s.canceled && !s.endNextFrame && !s.cancelNextFrame) {
            return &touches[i];
        }
    }
    return nullptr;
}

void Touchscreen::BeginFrame() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < touches.size(); ++i) {
        if (tracked[i].ended || tracked[i].canceled) {
            continue;
        }
        touches[kept] = touches[i];
        tracked[kept] = tracked[i];
        // Copied first because s refers to this same element, and resetting it would lose the
        // deferred end or cancel.
        const Tracked before = tracked[kept];
        Tracked& s = tracked[kept];
        s = Tracked{};
        s.ended = before.endNextFrame;
        s.canceled = before.cancelNextFrame;
        touches[kept].delta = {};
        ++kept;
    }
    touches.resize(kept);
    tracked.resize(kept);
}

void Touchscreen::Down(std::int64_t id, Vector2 at) {
    if (Touch* live = FindLive(id)) {
        // A lost release: treat the new press as movement of the same finger.
        Move(live->id, at);
        return;
    }
    Touch t;
    t.id = id;
    t.position = at;
    t.startPosition = at;
    t.phase = TouchPhase::Began;
    touches.push_back(t);
    Tracked s;
    s.began = true;
    tracked.push_back(s);
}

void Touchscreen::Move(std::int64_t id, Vector2 at) {
    Touch* t = FindLive(id);
    if (!t) {
        return;
    }
    const auto index = static_cast<std::size_t>(t - touches.data());
    // Moves within a frame add up: x going 10, 13, 17 gives a delta of 7.
    t->delta += at - t->position;
    t->position = at;
    tracked[index].moved = true;
}

void Touchscreen::Up(std::int64_t id, Vector2 at) {
    Move(id, at);
    Finish(id, false);
}

void Touchscreen::Cancel(std::int64_t id) { Finish(id, true); }

void Touchscreen::CancelAll() {
    for (const Touch& t : touches) {
        Finish(t.id, true);
    }
}

void Touchscreen::Finish(std::int64_t id, bool canceled) {
    Touch* t = FindLive(id);
    if (!t) {
        return;
    }
    Tracked& s = tracked[static_cast<std::size_t>(t - touches.data())];
    // BeginFrame turns the deferred flag into a real one.
    if (s.began) {
        (canceled ? s.cancelNextFrame : s.endNextFrame) = true;
        return;
    }
    (canceled ? s.canceled : s.ended) = true;
}

void Touchscreen::EndFrame() {
    for (std::size_t i = 0; i < touches.size(); ++i) {
        const Tracked& s = tracked[i];
        TouchPhase& phase = touches[i].phase;
        if (s.began) {
            phase = TouchPhase::Began;
        } else if (s.canceled) {
            phase = TouchPhase::Canceled;
        } else if (s.ended) {
            phase = TouchPhase::Ended;
        } else if (s.moved && touches[i].delta != Vector2{}) {
            phase = TouchPhase::Moved;
        } else {
            // Also reached when the moves cancel out, such as 10 to 12 and back to 10.
            phase = TouchPhase::Stationary;
        }
    }
}

} // namespace Engine
