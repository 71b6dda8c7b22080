/*
 * Turns a list of script commands into input events, one frame for each call of Advance. Advance
 * hands the current command to Run, whose handler either finishes it at once, holds the frame to
 * be asked again in the next call, or calls Expand to turn it into a queue of event frames. Later
 * calls deliver that queue one frame at a time before the next command starts. The handlers learn
 * about the game only through the queries, and time-outs are measured from the moment the command
 * began. A failure ends the run and leaves its message for the caller.
 */
#include "engine/app/ScriptPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputDevices.h"
#include "engine/input/VirtualGamepad.h"
#include "engine/input/Key.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Engine {

namespace {

// Time differences in floating point can land a hair below the limit; without this slack such a
// wait would last one frame more, and a replay would shift.
constexpr double TimeTolerance = 1e-9;
constexpr float Pi = 3.14159265358979f;

std::vector<InputDeviceEvent> MoveTo(Vector2 at) { return {InputDeviceEvent::MouseMove(at)}; }

// The move and the release share a frame, so the last step of a drag is also its release and costs
// no extra frame.
std::vector<InputDeviceEvent> ReleaseAt(Vector2 at) {
    return {InputDeviceEvent::MouseMove(at), InputDeviceEvent::MouseUp(MouseButton::Left, at)};
}

// The pointer arrives a frame before it presses, as a hand's does: a game that measures the
// movement of a press from the previous frame sees none, so a tap stays a tap.
void PressAt(std::vector<std::vector<InputDeviceEvent>>& frames, Vector2 at) {
    frames.push_back(MoveTo(at));
    frames.push_back({InputDeviceEvent::MouseMove(at), InputDeviceEvent::MouseDown(MouseButton::Left, at)});
}

// Three frames at one point: arrive, press, release.
std::vector<std::vector<InputDeviceEvent>> Tap(Vector2 at) {
    std::vector<std::vector<InputDeviceEvent>> frames;
    PressAt(frames, at);
    frames.push_back(ReleaseAt(at));
    return frames;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Lower case for ASCII and for the accented Latin letters the game's languages use (two-byte
// UTF-8 from U+00C0 to U+00DE, but the multiplication sign), so "Écran" holds "écran".
std::string Folded(const std::string& text) {
    // Bytes are changed in place, and each folded letter is as long as its capital, so the length
    // stays the same.
    std::string folded = text;
    for (std::size_t i = 0; i < folded.size(); ++i) {
        // Plain char may be signed, and then a byte such as 0xC3 would compare as a negative
        // number.
        const auto byte = static_cast<unsigned char>(folded[i]);
        if (byte >= 'A' && byte <= 'Z') {
            folded[i] = static_cast<char>(byte - 'A' + 'a');
            continue;
        }
        // These letters are 0xC3 and a second byte, with lower case 0x20 higher: É is C3 89 and
        // becomes C3 A9, é. A lone 0xC3 at the end of the text is left alone.
        if (byte == 0xC3 && i + 1 < folded.size()) {
            const auto next = static_cast<unsigned char>(folded[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97) {
                folded[i + 1] = static_cast<char>(next + 0x20);
            }
            // Steps over the second byte, changed or not, so it is not looked at as the start of a
            // letter.
            ++i;
        }
    }
    return folded;
}

// The modifiers go down with the key and come up with it, the way fingers chord it.
std::vector<std::vector<InputDeviceEvent>> KeyFrames(const KeyCombination& combination) {
    // For ctrl+z the first frame holds ctrl down, z down and the second z up, ctrl up. The
    // modifiers are released last and in reverse, so the key is never down without them.
    std::vector<InputDeviceEvent> down;
    std::vector<InputDeviceEvent> up;
    for (const Key modifier : combination.modifiers) {
        down.push_back(InputDeviceEvent::KeyDown(modifier));
    }
    down.push_back(InputDeviceEvent::KeyDown(combination.key));
    up.push_back(InputDeviceEvent::KeyUp(combination.key));
    for (auto it = combination.modifiers.rbegin(); it != combination.modifiers.rend(); ++it) {
        up.push_back(InputDeviceEvent::KeyUp(*it));
    }
    return {down, up};
}

// On a phone or a tablet the pointer is a finger: it presses, moves while down and lifts, and
// is nowhere in between, so the script's pointer becomes one finger there.
std::vector<std::vector<InputDeviceEvent>> AsTouches(std::vector<std::vector<InputDeviceEvent>> frames) {
    // One id for the press, the moves and the lift ties them together as the same touch.
    constexpr std::int64_t Finger = 1;
    using Kind = InputDeviceEvent::Kind;
    // Kept across frames, as a drag is pressed in one frame and moved in later ones.
    bool down = false;
    for (std::vector<InputDeviceEvent>& frame : frames) {
        // A frame may end up empty but is still played, so the timing matches the mouse's. A tap
        // becomes an empty frame, then a touch down, then a touch move with a touch up.
        std::vector<InputDeviceEvent> touches;
        for (const InputDeviceEvent& event : frame) {
            if (event.kind == Kind::MouseDown) {
                touches.push_back(InputDeviceEvent::TouchDown(Finger, event.position));
                down = true;
            } else if (event.kind == Kind::MouseMove) {
                if (down) {
                    touches.push_back(InputDeviceEvent::TouchMove(Finger, event.position));
                }
            } else if (event.kind == Kind::MouseUp) {
                touches.push_back(InputDeviceEvent::TouchUp(Finger, event.position));
                down = false;
            } else {
                touches.push_back(event);
            }
        }
        frame = std::move(touches);
    }
    return frames;
}

} // namespace

// The commands and queries are moved in, but the devices are kept by reference and must outlive
// the player.
ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> list, InputDevices& inputDevices, ScriptQueries hooks,
                           std::string source)
    : commands(std::move(list)), devices(inputDevices), queries(std::move(hooks)), sourceName(std::move(source)) {}

// Pad buttons set the state of the virtual pad when there is one; the early return keeps the same
// press from being queued on the devices as well. The rest goes to the device queue.
void ScriptPlayer::Deliver(const InputDeviceEvent& event) {
    const bool button = event.kind == InputDeviceEvent::Kind::PadDown || event.kind == InputDeviceEvent::Kind::PadUp;
    if (button && virtualPad != nullptr) {
        virtualPad->Set(event.padButton, event.kind == InputDeviceEvent::Kind::PadDown);
        return;
    }
    devices.Queue(event);
}

// A failure does not move next on, so this still gives the line that failed.
int ScriptPlayer::CurrentLine() const { return next < commands.size() ? commands[next].line : 0; }

// To be called once a frame. Commands that need no frame run one after another within a single
// call, until one holds or a frame of events has been delivered. Once finished or failed, further
// calls change nothing.
ScriptPlayer::Status ScriptPlayer::Advance() {
    if (status != Status::Running) {
        return status;
    }
    while (next < commands.size()) {
        // Queued frames come before anything else. A tap plays its frames in calls 1 to 3; call 4
        // finds the queue empty, moves on and starts the next command right away, so no idle frame
        // falls between two commands.
        if (!pending.empty()) {
            for (const InputDeviceEvent& event : pending.front()) {
                Deliver(event);
            }
            pending.pop_front();
            return status;
        }
        const ScriptCommand& command = commands[next];
        // Done once for each command, not on each retry: resetting the start time every frame
        // would keep a time-out from ever being reached.
        if (!begun) {
            begun = true;
            expanded = false;
            framesHeld = 0;
            startTime = Time::UnscaledNow();
        }
        // An expanded command whose frames have run out is done. Running it again would expand it
        // again, and it would tap for ever.
        const Step step = expanded ? Step::Next : Run(command);
        // Checked before the step, because Fail also returns Hold.
        if (status == Status::Failed) {
            return status;
        }
        if (step == Step::Hold && pending.empty()) {
            return status;
        }
        if (step == Step::Hold) {
            continue; // plays the first frame of what was just expanded
        }
        ++next;
        begun = false;
        // Commands after a quit are not played; the status is Finished all the same, and
        // QuitRequested tells the two endings apart.
        if (quit) {
            break;
        }
    }
    status = Status::Finished;
    return status;
}

// A command that holds without expanding comes through here again in the next frame, so a handler
// must do nothing before that point that cannot be repeated.
ScriptPlayer::Step ScriptPlayer::Run(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
    case Kind::Wait:
        return Waited(command) ? Step::Next : Step::Hold;
    case Kind::Frames:
        // With a count of 2, two calls hold, and the third passes and starts the next command in
        // the same frame. A count of 0 holds none.
        if (framesHeld >= command.count) {
            return Step::Next;
        }
        ++framesHeld;
        return Step::Hold;
    case Kind::Tap:
        return Expand(Tap(command.points[0]));
    case Kind::Drag: {
        std::vector<Frame> frames;
        PressAt(frames, command.points[0]);
        // PressAt has covered the start, so steps count from 1. A drag from x 0 to 100 in 4 steps
        // moves to 25, 50 and 75 and releases at 100. The count must be at least 1, as the release
        // comes with the last step.
        for (int i = 1; i <= command.count; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(command.count);
            const Vector2 at = command.points[0] + (command.points[1] - command.points[0]) * t;
            frames.push_back(i == command.count ? ReleaseAt(at) : MoveTo(at));
        }
        return Expand(std::move(frames));
    }
    case Kind::Path: {
        std::vector<Frame> frames;
        PressAt(frames, command.points.front());
        // Each further point takes one frame and the last one releases, so a path needs at least
        // two points. Three points give four frames: arrive, press, move, release.
        for (std::size_t i = 1; i < command.points.size(); ++i) {
            frames.push_back(i + 1 == command.points.size() ? ReleaseAt(command.points[i]) : MoveTo(command.points[i]));
        }
        return Expand(std::move(frames));
    }
    case Kind::TapTile:
        return TapTile(command);
    case Kind::Rotate:
        return Rotate(command);
    case Kind::Where:
        return Where(command);
    case Kind::PlayHint:
        return PlayHint(command);
    case Kind::Click:
        return Click(command);
    case Kind::Key:
        // Needs a name that KeyCombinationFromName knows; an unknown one has to be turned away
        // before it gets here.
        return Expand(KeyFrames(*KeyCombinationFromName(command.name)));
    case Kind::Pad: {
        const GamepadButton button = *GamepadButtonFromName(command.name);
        // The id matters only when the events are queued on the devices; with a virtual pad,
        // Deliver passes on just the button and whether it is down.
        return Expand({{InputDeviceEvent::PadDown(ScriptedPad, button)}, {InputDeviceEvent::PadUp(ScriptedPad, button)}});
    }
    case Kind::Screenshot:
        return Screenshot(command);
    case Kind::Layout:
        return Layout(command);
    case Kind::ExpectFits:
        return ExpectFits(command);
    case Kind::ExpectScene:
        return ExpectScene(command);
    case Kind::ExpectText:
        return ExpectText(command);
    case Kind::ExpectState:
        return ExpectState(command);
    case Kind::ExpectStars:
        return ExpectStars(command);
    case Kind::ExpectMusic:
        return ExpectMusic();
    case Kind::ExpectShown:
    case Kind::ExpectHidden:
        return ExpectPresence(command);
    case Kind::ExpectSaid:
        return ExpectSaid(command);
    case Kind::Quit:
        // Only sets the flag; Advance sees it after this step and stops there.
        quit = true;
        return Step::Next;
    }
    return Step::Next;
}

// Handlers describe input as mouse events only, and this is the one place that turns them into
// touches. The Hold it returns, with frames pending, makes Advance play the first frame in the
// same call.
ScriptPlayer::Step ScriptPlayer::Expand(std::vector<Frame> frames) {
    if (devices.Facts().mobilePlatform) {
        frames = AsTouches(std::move(frames));
    }
    expanded = true;
    pending.assign(frames.begin(), frames.end());
    return Step::Hold;
}

// Takes the line from the current command, so it may only be called while one is running. The
// returned Hold lets handlers end with "return Fail(...)"; Advance goes by the status. A message
// reads like "session.txt:12: click play: ...".
ScriptPlayer::Step ScriptPlayer::Fail(const std::string& message) {
    status = Status::Failed;
    failure = sourceName + ":" + std::to_string(commands[next].line) + ": " + message;
    return Step::Hold;
}

// The clock runs from the start of the command, not from the last change of reason. In click, a
// button that appears after 4 seconds without taking input is waited for until 30 in all; if it
// vanishes at 10, the 5 second limit has already passed and the command fails at once.
ScriptPlayer::Step ScriptPlayer::Retry(double timeout, const std::string& timedOut) {
    if (Elapsed() + TimeTolerance >= timeout) {
        return Fail(timedOut);
    }
    return Step::Hold;
}

double ScriptPlayer::Elapsed() const { return Time::UnscaledNow() - startTime; }

// A wait until a state does not check it: the expect after it does, and says what it found.
bool ScriptPlayer::Waited(const ScriptCommand& command) const {
    if (Elapsed() + TimeTolerance >= command.seconds) {
        return true;
    }
    // A plain wait, or one with no puzzle to ask about, lasts its full time.
    if (command.text.empty() || !queries.puzzleState) {
        return false;
    }
    const std::optional<std::string> state = queries.puzzleState();
    return state && *state == command.text;
}

// With neither a query nor a runtime the name is empty, which the messages show as "".
std::string ScriptPlayer::ActiveScene() const {
    if (queries.activeScene) {
        return queries.activeScene();
    }
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->Scenes().ActiveSceneName() : std::string();
}

// What waiting cannot mend, such as a missing query, fails at once; what may still come is
// retried. The tile itself is checked last, since its absence means something only once there is a
// board that takes input.
ScriptPlayer::Step ScriptPlayer::TapTile(const ScriptCommand& command) {
    const std::string tile = std::to_string(command.q) + " " + std::to_string(command.r);
    if (!queries.tileToScreen) {
        return Fail("taptile " + tile + ": no board (the game maps no tiles to the screen)");
    }
    // Asked again on each retry, so the tap goes to where the tile is once the board is ready, not
    // where it was when the command began.
    const std::optional<Vector2> centre = queries.tileToScreen(command.q, command.r);
    if (!centre) {
        return Retry(BoardTimeout, "taptile " + tile + ": no board appeared");
    }
    if (queries.boardReady && !queries.boardReady()) {
        return Retry(BoardTimeout, "taptile " + tile + ": the board does not take input");
    }
    if (queries.hasTile && !queries.hasTile(command.q, command.r)) {
        return Fail("taptile " + tile + ": the board has no tile " + tile);
    }
    return Expand(Tap(*centre));
}

// Passes the same checks as taptile but sends no input and takes no frame once the board is ready.
// It logs the tile's centre rounded to whole pixels.
ScriptPlayer::Step ScriptPlayer::Where(const ScriptCommand& command) {
    const std::string tile = std::to_string(command.q) + " " + std::to_string(command.r);
    if (!queries.tileToScreen) {
        return Fail("where " + tile + ": no board (the game maps no tiles to the screen)");
    }
    const std::optional<Vector2> centre = queries.tileToScreen(command.q, command.r);
    if (!centre) {
        return Retry(BoardTimeout, "where " + tile + ": no board appeared");
    }
    // Told once the board takes input, so whoever reads it can act on it at once.
    if (queries.boardReady && !queries.boardReady()) {
        return Retry(BoardTimeout, "where " + tile + ": the board does not take input");
    }
    if (queries.hasTile && !queries.hasTile(command.q, command.r)) {
        return Fail("where " + tile + ": the board has no tile " + tile);
    }
    Log::Info("where " + tile + ": " + std::to_string(std::lround(centre->x)) + " " +
              std::to_string(std::lround(centre->y)) + " (screen pixels from the bottom-left)");
    return Step::Next;
}

// Makes the same checks as taptile, then builds 15 frames: 3 to tap the tile, 2 to press on it
// again, and 10 for the drag out and around.
ScriptPlayer::Step ScriptPlayer::Rotate(const ScriptCommand& command) {
    const std::string tile = std::to_string(command.q) + " " + std::to_string(command.r);
    if (!queries.tileToScreen) {
        return Fail("rotate " + tile + ": no board (the game maps no tiles to the screen)");
    }
    const std::optional<Vector2> centre = queries.tileToScreen(command.q, command.r);
    if (!centre) {
        return Retry(BoardTimeout, "rotate " + tile + ": no board appeared");
    }
    if (queries.boardReady && !queries.boardReady()) {
        return Retry(BoardTimeout, "rotate " + tile + ": the board does not take input");
    }
    if (queries.hasTile && !queries.hasTile(command.q, command.r)) {
        return Fail("rotate " + tile + ": the board has no tile " + tile);
    }
    // The tile's size from a neighbour's centre, the one on the side that cannot overflow.
    const int beside = command.q < std::numeric_limits<int>::max() ? command.q + 1 : command.q - 1;
    // Only its position is needed, so hasTile is not asked, and a tile at the edge of the board
    // can be turned too.
    const std::optional<Vector2> neighbour = queries.tileToScreen(beside, command.r);
    if (!neighbour) {
        return Retry(BoardTimeout, "rotate " + tile + ": no board appeared");
    }
    // Neighbouring centres of hexagons lie sqrt(3) tile sizes apart.
    const float tileSize = (*neighbour - *centre).Magnitude() / std::sqrt(3.0f);
    // With neighbouring centres 86.6 pixels apart the tile size is 50 and the radius 60.
    const float radius = RotateRadius * tileSize;
    // Clockwise as seen on the screen: with y up its angles fall. For a camera looking down on
    // the board with the world's +z up the screen, that is the board's clockwise too.
    const float sign = command.clockwise ? -1.0f : 1.0f;
    // Zero degrees lies to the right of the centre. At 45 degrees clockwise and a distance of 60
    // the point is about 42 pixels right of the centre and 42 below it.
    const auto around = [&](float degrees, float distance) {
        const float radians = sign * degrees * Pi / 180.0f;
        return *centre + Vector2{std::cos(radians), std::sin(radians)} * distance;
    };
    // Selects the tile first, then presses on it as a finger would: a game that takes the
    // member of a group nearest to the press as the pivot takes the tile itself, so the arc
    // below turns around the pivot the move is made about and its sense is the move's.
    std::vector<Frame> frames = Tap(*centre);
    PressAt(frames, *centre);
    // The minimum takes over below a tile size of 10: at 8 the radius would be 9.6, so 12 is used.
    const float distance = std::max(radius, RotateLeadPixels);
    // Step 0 is the straight move out at 0 degrees. The nine after it turn 5 degrees each, and the
    // last one releases at 45.
    for (int i = 0; i <= RotateSteps; ++i) {
        const float degrees = RotateDegrees * static_cast<float>(i) / static_cast<float>(RotateSteps);
        const Vector2 at = around(degrees, distance);
        frames.push_back(i == RotateSteps ? ReleaseAt(at) : MoveTo(at));
    }
    return Expand(std::move(frames));
}

// The hint's move goes through the very taps and drags of rotate, so it is played as a player
// would play it.
ScriptPlayer::Step ScriptPlayer::PlayHint(const ScriptCommand& command) {
    if (!queries.shownHint) {
        return Fail("playhint: the game shows no hints");
    }
    // Asked again in every frame that holds, also while Rotate waits for the board, so the move
    // played is the hint showing at that moment.
    const std::optional<ScriptQueries::Hint> hint = queries.shownHint();
    if (!hint) {
        return Retry(ReadyTimeout, "playhint: no hint is showing");
    }
    // Only the kind, tile and direction are replaced in the copy. A failure inside Rotate names a
    // rotate in its text, but carries the line of the playhint, as Fail reads that from the
    // script.
    ScriptCommand rotate = command;
    rotate.kind = ScriptCommand::Kind::Rotate;
    rotate.q = hint->q;
    rotate.r = hint->r;
    rotate.clockwise = hint->clockwise;
    return Rotate(rotate);
}

ScriptPlayer::Step ScriptPlayer::Click(const ScriptCommand& command) {
    if (!queries.findButton) {
        return Fail("click " + command.name + ": there are no buttons to click (no UI)");
    }
    const std::optional<ScriptQueries::Button> button = queries.findButton(command.name);
    if (!button) {
        return Retry(ReadyTimeout, "click " + command.name + ": no button named " + Quoted(command.name));
    }
    // On screen but not taking input yet (still faded out, under a cover or a pop-up): as
    // long as a board may take to come.
    if (!button->interactable) {
        return Retry(BoardTimeout, "click " + command.name + ": the button " + Quoted(command.name) +
                                       " does not take input");
    }
    // The centre is fixed here for all three frames of the tap.
    return Expand(Tap(button->centre));
}

ScriptPlayer::Step ScriptPlayer::ExpectScene(const ScriptCommand& command) {
    const std::string active = ActiveScene();
    if (active == command.name) {
        return Step::Next;
    }
    // The message is built anew each frame, so on a time-out it names the scene that was active at
    // the end.
    return Retry(SceneTimeout, "expect scene " + command.name + ": the active scene is " + Quoted(active));
}

ScriptPlayer::Step ScriptPlayer::ExpectText(const ScriptCommand& command) {
    const std::string what = "expect text " + command.name + " " + Quoted(command.text);
    if (!queries.findText) {
        return Fail(what + ": there are no text elements to read (no UI)");
    }
    const std::optional<std::string> shown = queries.findText(command.name);
    // The whole text has to match, case included, unlike in expect said.
    if (shown && *shown == command.text) {
        return Step::Next;
    }
    return Retry(ReadyTimeout, what + (shown ? ": it shows " + Quoted(*shown) : ": no text element named " + Quoted(command.name)));
}

ScriptPlayer::Step ScriptPlayer::ExpectState(const ScriptCommand& command) {
    const std::string what = "expect state " + command.text;
    if (!queries.puzzleState) {
        return Fail(what + ": no puzzle");
    }
    const std::optional<std::string> state = queries.puzzleState();
    // A puzzle that is not running yet is waited for; only a game without the query fails at once.
    if (state && *state == command.text) {
        return Step::Next;
    }
    return Retry(ReadyTimeout, what + (state ? ": the puzzle is " + *state : ": no puzzle"));
}

ScriptPlayer::Step ScriptPlayer::ExpectStars(const ScriptCommand& command) {
    const std::string what = "expect stars " + std::to_string(command.level) + " " + std::to_string(command.count);
    if (!queries.levelStars) {
        return Fail(what + ": no saved games");
    }
    const std::optional<int> stars = queries.levelStars(command.level);
    // The number must be exact: three stars do not satisfy an expected two. The optional is tested
    // apart from its value because 0 is a real answer.
    if (stars && *stars == command.count) {
        return Step::Next;
    }
    return Retry(ReadyTimeout, what + (stars ? ": the level has " + std::to_string(*stars) : ": no slot holds that level"));
}

ScriptPlayer::Step ScriptPlayer::ExpectMusic() {
    const std::string what = "expect music playing";
    // A missing query and an empty answer are treated alike and fail at once: with no mixer there
    // is nothing to wait for. Only silence is retried.
    const std::optional<bool> playing = queries.musicPlaying ? queries.musicPlaying() : std::nullopt;
    if (!playing) {
        return Fail(what + ": no sound is mixed");
    }
    if (*playing) {
        return Step::Next;
    }
    return Retry(ReadyTimeout, what + ": the music has been silent for the last second");
}

// As long as a board may take to come: what a test waits to see may follow a story.
ScriptPlayer::Step ScriptPlayer::ExpectPresence(const ScriptCommand& command) {
    const bool shown = command.kind == ScriptCommand::Kind::ExpectShown;
    const std::string what = std::string("expect ") + (shown ? "shown " : "hidden ") + command.name;
    if (!queries.presence) {
        return Fail(what + ": there are no elements to look at (no UI)");
    }
    using State = ScriptQueries::Presence::State;
    const ScriptQueries::Presence presence = queries.presence(command.name);
    // Partly matches neither wish, so an element in the middle of a fade holds the script until
    // the fade is over.
    if (presence.state == (shown ? State::Shown : State::Hidden)) {
        return Step::Next;
    }
    return Retry(BoardTimeout, what + ": " + presence.found);
}

// Each check starts after the announcement the previous one matched, so two checks in a row can
// hold two announcements made in the same frame.
ScriptPlayer::Step ScriptPlayer::ExpectSaid(const ScriptCommand& command) {
    const std::string what = "expect said " + Quoted(command.text);
    if (!queries.said) {
        return Fail(what + ": the game announces nothing");
    }
    // Asks only for announcements from saidFrom on, so those already matched or passed over do not
    // come back.
    const ScriptQueries::Said said = queries.said(saidFrom);
    const std::string wanted = Folded(command.text);
    // The number of the first text returned, counted back from the end because it can be higher
    // than saidFrom when older ones are no longer kept. With next at 12 and three texts they are
    // 9, 10 and 11; a match on the second sets saidFrom to 11.
    const std::uint64_t kept = said.next - said.texts.size();
    for (std::size_t i = 0; i < said.texts.size(); ++i) {
        // Part of an announcement is enough, and case is ignored on both sides.
        if (Folded(said.texts[i]).find(wanted) != std::string::npos) {
            // Announcements before the match are skipped for good, so a script has to check them
            // in the order they were made.
            saidFrom = kept + i + 1;
            return Step::Next;
        }
    }
    // Does the work of Retry by hand, so the list of announcements is put together only once the
    // time is up.
    if (Elapsed() + TimeTolerance < BoardTimeout) {
        return Step::Hold;
    }
    std::string message = what + ": ";
    if (said.texts.empty()) {
        return Fail(message + "nothing was announced");
    }
    message += "announced were:";
    for (const std::string& text : said.texts) {
        message += "\n  " + Quoted(text);
    }
    return Fail(message);
}

ScriptPlayer::Step ScriptPlayer::Screenshot(const ScriptCommand& command) {
    if (!queries.screenshot) {
        return Fail("screenshot " + command.name + ": nothing is drawn (no renderer)");
    }
    // Requested once only: the command either fails here or expands, and an expanded command is
    // not run again. The single empty frame it expands to sends no input.
    if (!queries.screenshot(command.name)) {
        return Fail("screenshot " + command.name + ": the picture cannot be written");
    }
    // One frame is drawn for it before the script goes on (or quits).
    return Expand({Frame{}});
}

// Reports the interface as it is in this frame, without waiting or taking a frame.
ScriptPlayer::Step ScriptPlayer::Layout(const ScriptCommand& command) {
    if (!queries.layout) {
        return Fail("layout " + command.name + ": no interface to report");
    }
    if (!queries.layout(command.name)) {
        return Fail("layout " + command.name + ": the report cannot be written");
    }
    return Step::Next;
}

ScriptPlayer::Step ScriptPlayer::ExpectFits(const ScriptCommand& command) {
    const std::string what = "expect fits" + (command.text.empty() ? std::string() : " " + command.text);
    if (!queries.layoutProblems) {
        return Fail(what + ": no interface to check");
    }
    // Checked once, with no retry, so a script must first wait for an interface that is still
    // moving. Only the word "touch" turns on the check of button sizes.
    const std::vector<std::string> problems = queries.layoutProblems(command.text == "touch");
    if (problems.empty()) {
        return Step::Next;
    }
    // Names the scene and lists each problem on its own line, so one run shows them together.
    std::string message = what + " in " + ActiveScene() + ":";
    for (const std::string& problem : problems) {
        message += "\n  " + problem;
    }
    return Fail(message);
}

} // namespace Engine
