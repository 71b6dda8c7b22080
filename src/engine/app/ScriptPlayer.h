#pragma once

#include "engine/app/ScriptCommand.h"
#include "engine/app/ScriptQueries.h"
#include "engine/input/InputDeviceEvent.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace Engine {

class InputDevices;
class VirtualGamepad;

// Plays scripted input into the input devices, as the SDL events would arrive: the program
// calls Advance before every frame, and the events it queues are applied in that frame's
// input step. Input commands take whole frames: the pointer moves to where it presses in one
// frame, presses in the next and releases in the one after (a tap takes 3 frames, a drag of N
// steps N + 2, a path of N points N + 1, a key or a pad button 2), so a script replays frame
// for frame.
//
// Commands that depend on the game wait for it, in unscaled game time, instead of failing at
// once: click waits for its button to exist, then (as long as taptile waits for the board) for it
// to take input; expect waits for what it expects,
// each up to a time-out. A failure stops the script with a message naming its line.
class ScriptPlayer {
public:
    enum class Status { Running, Finished, Failed };

    static constexpr double ReadyTimeout = 5.0;
    // Taps and turns on the board wait longer: a game may show a story of its own before it.
    static constexpr double BoardTimeout = 30.0;
    // Scene loads wait for the loading overlay and the assets (the watchdog allows 10 s).
    static constexpr double SceneTimeout = 15.0;
    // A rotation presses on the tile's centre, moves straight out to this many tile sizes, and
    // sweeps its arc there.
    static constexpr float RotateRadius = 1.2f;
    static constexpr float RotateDegrees = 45.0f;
    static constexpr int RotateSteps = 9;
    // The move out is at least this long, so the drag's start direction is taken (after the
    // game's minimum travel) before any turning is done, even on a tiny board.
    static constexpr float RotateLeadPixels = 12.0f;

    // sourceName names the script in messages ("session.txt").
    ScriptPlayer(std::vector<ScriptCommand> commands, InputDevices& devices, ScriptQueries queries,
                 std::string sourceName = "script");

    // The pad scripted presses go to; without one they are queued on the devices directly,
    // as from a pad with the id ScriptedPad.
    void SetVirtualGamepad(VirtualGamepad* pad) { virtualPad = pad; }
    static constexpr std::int64_t ScriptedPad = -2;

    Status Advance();
    Status CurrentStatus() const { return status; }
    // "session.txt:12: ..." once failed.
    const std::string& Failure() const { return failure; }
    // The script reached quit (not merely its end).
    bool QuitRequested() const { return quit; }
    // The line of the command playing now, 0 when none.
    int CurrentLine() const;
    // Pressing, moving or typing now: a hand's input would fight it. While the script only waits
    // or checks, a person (or a tool driving the real pointer) can play.
    bool DrivesInput() const { return status == Status::Running && !pending.empty(); }

private:
    using Frame = std::vector<InputDeviceEvent>;
    enum class Step { Hold, Next };

    void Deliver(const InputDeviceEvent& event);
    Step Run(const ScriptCommand& command);
    // Holds the frame until the time-out, then fails with the message.
    Step Retry(double timeout, const std::string& timedOut);
    Step Fail(const std::string& message);
    Step Expand(std::vector<Frame> frames);
    Step TapTile(const ScriptCommand& command);
    Step Rotate(const ScriptCommand& command);
    Step Where(const ScriptCommand& command);
    Step PlayHint(const ScriptCommand& command);
    Step Click(const ScriptCommand& command);
    Step ExpectScene(const ScriptCommand& command);
    Step ExpectText(const ScriptCommand& command);
    Step ExpectState(const ScriptCommand& command);
    Step Layout(const ScriptCommand& command);
    Step ExpectFits(const ScriptCommand& command);
    Step ExpectStars(const ScriptCommand& command);
    Step ExpectMusic();
    Step ExpectPresence(const ScriptCommand& command);
    Step ExpectSaid(const ScriptCommand& command);
    Step Screenshot(const ScriptCommand& command);
    std::string ActiveScene() const;
    double Elapsed() const;
    bool Waited(const ScriptCommand& command) const;

    std::vector<ScriptCommand> commands;
    InputDevices& devices;
    VirtualGamepad* virtualPad = nullptr;
    ScriptQueries queries;
    std::string sourceName;
    std::size_t next = 0;
    // The first announcement the next expect said looks at.
    std::uint64_t saidFrom = 0;
    bool begun = false;
    bool expanded = false;
    double startTime = 0.0;
    int framesHeld = 0;
    std::deque<Frame> pending;
    Status status = Status::Running;
    std::string failure;
    bool quit = false;
};

} // namespace Engine
