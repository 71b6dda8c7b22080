/*
 * Turns device events into script lines and joins them with pauses counted in frames. Observe
 * stores key and pad presses as actions at once, but gathers a left-button press in one shared
 * record, one point a frame, until its release lets Finish make it a tap, drag or path. Text sorts
 * the stored actions by start frame and fills the gaps; it changes nothing in the recorder, so it
 * can be called in mid-session.
 */
#include "engine/app/ScriptRecorder.h"

#include "engine/input/Key.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Engine {

namespace {

bool IsModifier(Key key) {
    switch (key) {
    case Key::LeftShift:
    case Key::RightShift:
    case Key::LeftCtrl:
    case Key::RightCtrl:
    case Key::LeftAlt:
    case Key::RightAlt: return true;
    default: return false;
    }
}

} // namespace

ScriptRecorder::ScriptRecorder(std::string headerLines) : header(std::move(headerLines)) {}

void ScriptRecorder::Observe(const InputDeviceEvent& event, int frame) {
    using Kind = InputDeviceEvent::Kind;
    switch (event.kind) {
    case Kind::MouseMove:
        position = event.position;
        // The press frame keeps the press point: that is where the game saw the press.
        if (press.held && frame > press.frame) {
            PointAt(frame, position);
        }
        return;
    case Kind::MouseDown:
        position = event.position;
        if (event.button != MouseButton::Left || press.held) {
            return;
        }
        press = Press{true, frame, {position}};
        return;
    case Kind::MouseUp:
    case Kind::FocusLost:
        if (event.kind == Kind::MouseUp) {
            position = event.position;
            if (event.button != MouseButton::Left) {
                return;
            }
        }
        // Key releases may go to another window once focus is lost, so the modifiers are cleared
        // here; otherwise a later plain key could be written with a stale "ctrl+".
        if (event.kind == Kind::FocusLost) {
            altHeld[0] = altHeld[1] = false;
            ctrlHeld[0] = ctrlHeld[1] = false;
            shiftHeld[0] = shiftHeld[1] = false;
        }
        if (!press.held) {
            return;
        }
        if (frame > press.frame) {
            PointAt(frame, position);
        }
        actions.push_back(Finish(press));
        press = Press{};
        return;
    case Kind::KeyDown: {
        if (event.key == Key::LeftAlt || event.key == Key::RightAlt) {
            // Left and right are kept apart so that letting go of one Alt key leaves the other in
            // force.
            altHeld[event.key == Key::LeftAlt ? 0 : 1] = true;
        }
        const bool alt = altHeld[0] || altHeld[1];
        if (event.key == Key::LeftCtrl || event.key == Key::RightCtrl) {
            ctrlHeld[event.key == Key::LeftCtrl ? 0 : 1] = true;
        }
        if (event.key == Key::LeftShift || event.key == Key::RightShift) {
            shiftHeld[event.key == Key::LeftShift ? 0 : 1] = true;
        }
        if (IsModifier(event.key) || event.key == Key::F11 || (event.key == Key::Enter && alt)) {
            return;
        }
        std::string combination;
        if (ctrlHeld[0] || ctrlHeld[1]) {
            combination += "ctrl+";
        }
        if (shiftHeld[0] || shiftHeld[1]) {
            combination += "shift+";
        }
        if (alt) {
            combination += "alt+";
        }
        actions.push_back({frame, 2, "key " + combination + std::string(KeyName(event.key))});
        return;
    }
    case Kind::KeyUp:
        if (event.key == Key::LeftAlt || event.key == Key::RightAlt) {
            altHeld[event.key == Key::LeftAlt ? 0 : 1] = false;
        }
        if (event.key == Key::LeftCtrl || event.key == Key::RightCtrl) {
            ctrlHeld[event.key == Key::LeftCtrl ? 0 : 1] = false;
        }
        if (event.key == Key::LeftShift || event.key == Key::RightShift) {
            shiftHeld[event.key == Key::LeftShift ? 0 : 1] = false;
        }
        return;
    case Kind::PadDown:
        actions.push_back({frame, 2, "pad " + std::string(GamepadButtonName(event.padButton))});
        return;
    default:
        // Wheel and touch input are not part of the format.
        return;
    }
}

// Needs a held press, whose list starts with the press point, so back() has something to copy.
// Frames without a move repeat the last point: after a press in frame 10, a move in frame 13 fills
// indexes 1 to 3 with copies, then overwrites index 3. Of several moves in one frame the last one
// stays.
void ScriptRecorder::PointAt(int frame, Vector2 at) {
    const auto index = static_cast<std::size_t>(std::max(0, frame - press.frame));
    while (press.points.size() <= index) {
        press.points.push_back(press.points.back());
    }
    press.points[index] = at;
}

ScriptRecorder::Action ScriptRecorder::Finish(const Press& done) const {
    const std::vector<Vector2>& points = done.points;
    // The replay moves the pointer to the press point a frame before it presses.
    const int start = std::max(0, done.frame - 1);
    const auto same = [](Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; };
    // A single point means that moves within the press frame are not in the list, so the current
    // pointer position is compared instead.
    const bool still = points.size() == 1 ? same(position, points.front())
                                          : std::all_of(points.begin(), points.end(),
                                                        [&](Vector2 p) { return same(p, points.front()); });
    if (still) {
        return {start, 3, "tap " + Point(points.front())};
    }
    if (points.size() == 1) {
        // Moved and released within the frame it was pressed: the shortest drag there is.
        return {start, 3, "drag " + Point(points.front()) + " " + Point(position) + " 1"};
    }
    std::string line = "path";
    for (const Vector2 p : points) {
        line += " " + Point(p);
    }
    // One frame for the early move plus one per point: a press in frame 10 with 4 points starts at
    // 9 and takes 5 frames, through frame 13.
    return {start, static_cast<int>(points.size()) + 1, line};
}

std::string ScriptRecorder::Text(int endFrame) const {
    std::vector<Action> all = actions;
    if (press.held) {
        // A copy is padded up to endFrame, so the real press goes on recording after this call.
        Press open = press;
        const auto last = static_cast<std::size_t>(std::max(0, endFrame - open.frame));
        while (open.points.size() <= last) {
            open.points.push_back(open.points.back());
        }
        all.push_back(Finish(open));
    }
    // A drag is stored when it ends, after the keys pressed during it, so storing order is not
    // starting order. The stable sort keeps actions with equal start frames in storing order.
    std::stable_sort(all.begin(), all.end(), [](const Action& a, const Action& b) { return a.frame < b.frame; });
    std::string text = header;
    int cursor = 0;
    for (const Action& action : all) {
        // Keys in frames 5 and 6 give a pause of 5 and the first key, which moves the cursor to 7;
        // the second key follows without a pause and leaves it at 9.
        if (action.frame > cursor) {
            text += "frames " + std::to_string(action.frame - cursor) + "\n";
            cursor = action.frame;
        }
        text += action.line + "\n";
        cursor += action.frames;
    }
    if (endFrame > cursor) {
        text += "frames " + std::to_string(endFrame - cursor) + "\n";
    }
    return text + "quit\n";
}

std::string ScriptRecorder::Number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    std::string text = buffer;
    // 12.50 becomes 12.5, and 100.00 becomes 100 because the dot stops this loop before the zeros
    // of the whole part. -0.001 prints as -0.00 and ends as 0.
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

std::string ScriptRecorder::Point(Vector2 at) { return Number(at.x) + " " + Number(at.y); }

} // namespace Engine
