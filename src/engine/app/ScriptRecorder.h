#pragma once

#include "engine/input/InputDeviceEvent.h"
#include "engine/math/Vector2.h"

#include <string>
#include <vector>

namespace Engine {

// Writes a session played by hand as scripted input. It sees every device event as it is
// queued, with the number of frames run before it, and writes the pauses between inputs as
// frame counts: replayed with the fixed step (and the same seed) the game sees the same input
// in the same frames.
//
// A press that never moves is a tap; one that moves is written frame by frame as a path, since
// the game reacts to the way a drag turns, not only to where it ends. The replay brings the
// pointer to a press a frame early, so each press is written from the frame before it. Inputs
// that overlap (a key pressed during a drag) replay one after the other; moves of the pointer
// while nothing is pressed are not written. Keys are written when
// pressed, with the modifiers held then ("key ctrl+z"); modifiers alone, F11 and Alt+Enter (the
// window's own keys) are left out. Game controller buttons are written when pressed ("pad a").
class ScriptRecorder {
public:
    // header: comment lines put at the top (how to replay it, with which flags).
    explicit ScriptRecorder(std::string header = {});

    // frame: frames run so far; the event is applied in the frame that comes next.
    void Observe(const InputDeviceEvent& event, int frame);
    // The whole script up to endFrame (a press still held is released there), ending in quit.
    std::string Text(int endFrame) const;

private:
    struct Action {
        int frame = 0;
        int frames = 0; // how many frames it takes to replay
        std::string line;
    };
    struct Press {
        bool held = false;
        int frame = 0;
        std::vector<Vector2> points; // one a frame from the press on
    };

    void PointAt(int frame, Vector2 at);
    Action Finish(const Press& press) const;
    static std::string Number(float value);
    static std::string Point(Vector2 at);

    std::string header;
    std::vector<Action> actions;
    Press press;
    Vector2 position;
    bool altHeld[2] = {false, false};
    bool ctrlHeld[2] = {false, false};
    bool shiftHeld[2] = {false, false};
};

} // namespace Engine
