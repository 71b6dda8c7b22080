/*
 * Runs scripts through ScriptPlayer against a real Runtime and InputSystem, and checks the input
 * that components see, the frames it takes and the failure text. The fixture loads a small scene
 * with a button and an input log, and answers the player's questions through ScriptQueries; tests
 * fill in further queries, such as the board, the stars or the announcements, when they need them.
 * Play parses a script, then alternates Advance with RunFrame, so what the player does to the
 * devices is seen by the components' Update in the frame that follows. Routines started on the
 * runtime change the world while a script waits. The expected times count 60 frames to a second.
 */
#include "engine/app/ScriptParser.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualGamepad.h"
#include "engine/input/Touch.h"
#include "engine/input/Touchscreen.h"
#include "engine/routines/WaitForSeconds.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/speech/Announcer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Engine::ScriptPlayer;
using Engine::ScriptQueries;
using Engine::Vector2;
using Status = ScriptPlayer::Status;

// A button as a game would have one: it reads the mouse in Update and counts a click when the
// press and the release both fall on it.
class TestButton : public Engine::Behaviour {
public:
    // The default rectangle runs from 100,100 to 300,180, so its centre is 200,140. Taps elsewhere
    // in the tests, such as at 1,1, miss it.
    Vector2 min{100.0f, 100.0f};
    Vector2 size{200.0f, 80.0f};
    bool interactable = true;
    int clicks = 0;
    // Points at the fixture's caption, which the text query reads back; null leaves the click
    // without a visible effect.
    std::string* caption = nullptr;

    Vector2 Centre() const { return min + size * 0.5f; }

protected:
    void Update() override {
        const Engine::Mouse* mouse = Engine::InputSystem::Current()->Devices().CurrentMouse();
        if (mouse->LeftButton().WasPressedThisFrame()) {
            // Each press overwrites the flag, so a press outside the button also cancels what an
            // earlier press left behind. That is why the release does not need to reset it.
            pressed = Inside(mouse->Position());
        }
        if (mouse->LeftButton().WasReleasedThisFrame() && pressed && Inside(mouse->Position())) {
            ++clicks;
            if (caption) {
                *caption = "Clicked " + std::to_string(clicks);
            }
        }
    }

private:
    // The edges belong to the button.
    bool Inside(Vector2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    bool pressed = false;
};

// Every change of the mouse and keyboard as Update sees it, with its frame.
class InputLog : public Engine::Behaviour {
public:
    // One entry per change, as frame number, what happened and, for the mouse, where. Tests
    // compare whole vectors, so an extra entry fails them as surely as a missing one.
    std::vector<std::string> lines;

protected:
    void Update() override {
        const Engine::InputDevices& devices = Engine::InputSystem::Current()->Devices();
        const Engine::Mouse& mouse = *devices.CurrentMouse();
        const std::string frame = std::to_string(Engine::Time::FrameCount()) + " ";
        const Vector2 p = mouse.Position();
        // Rounding to whole pixels keeps small float errors out of the text comparisons.
        const std::string at = std::to_string(static_cast<int>(std::lround(p.x))) + "," +
                               std::to_string(static_cast<int>(std::lround(p.y)));
        // The order of these three checks fixes the order of entries within one frame. A drag's
        // last move comes with its release and is expected as "move 30,0" followed by "up 30,0".
        if (mouse.LeftButton().WasPressedThisFrame()) lines.push_back(frame + "down " + at);
        if (mouse.Delta().x != 0.0f || mouse.Delta().y != 0.0f) lines.push_back(frame + "move " + at);
        if (mouse.LeftButton().WasReleasedThisFrame()) lines.push_back(frame + "up " + at);
        const Engine::Keyboard& keys = *devices.CurrentKeyboard();
        if (keys.WasPressedThisFrame(Engine::Key::Escape)) lines.push_back(frame + "escape");
        if (keys.WasPressedThisFrame(Engine::Key::Z)) {
            // The modifiers are read in the very frame Z goes down, so a prefix shows that the
            // modifier was already held at that moment.
            lines.push_back(frame + (keys.IsPressed(Engine::Key::LeftCtrl) ? "ctrl+" : "") +
                            (keys.IsPressed(Engine::Key::LeftShift) ? "shift+" : "") + "z");
        }
        // Only the left Ctrl key logs its release. The test of combinations checks Shift through
        // the keyboard's state instead.
        if (keys.WasReleasedThisFrame(Engine::Key::LeftCtrl)) lines.push_back(frame + "ctrl up");
        if (const Engine::Gamepad* pad = devices.CurrentGamepad()) {
            // Looks at every button, not just the expected one, so a wrong button shows up by
            // name. The release entry carries no name.
            for (std::size_t b = 0; b < Engine::GamepadButtonCount; ++b) {
                const auto button = static_cast<Engine::GamepadButton>(b);
                if (pad->WasPressedThisFrame(button)) lines.push_back(frame + "pad " + std::string(GamepadButtonName(button)));
                if ((*pad)[button].WasReleasedThisFrame()) lines.push_back(frame + "pad up");
            }
        }
    }
};

// Every finger the touchscreen reports in Update, with its frame and phase.
class TouchLog : public Engine::Behaviour {
public:
    std::vector<std::string> lines;

protected:
    void Update() override {
        const Engine::Touchscreen& screen = Engine::InputSystem::Current()->Devices().GetTouchscreen();
        for (const Engine::Touch& touch : screen.Touches()) {
            // Phases the tests do not expect come out as "other" and make the comparison fail
            // rather than vanish.
            const char* phase = touch.phase == Engine::TouchPhase::Began   ? "began"
                                : touch.phase == Engine::TouchPhase::Moved ? "moved"
                                : touch.phase == Engine::TouchPhase::Ended ? "ended"
                                                                           : "other";
            lines.push_back(std::to_string(Engine::Time::FrameCount()) + " " + phase + " " +
                            std::to_string(static_cast<int>(std::lround(touch.position.x))) + "," +
                            std::to_string(static_cast<int>(std::lround(touch.position.y))));
        }
    }
};

// Holds the runtime, the input and the queries that a player needs, and keeps the outcome of the
// latest Play for the assertions after it.
class ScriptPlayerTest : public ::testing::Test {
protected:
    // LoadAsync only asks for the scene; the RunFrame after it carries out the load, and with it
    // the lambda that sets button and log. Tests may use both pointers from their first line
    // because of that frame.
    ScriptPlayerTest() {
        input.AttachTo(runtime);
        runtime.Scenes().Register("Menu", [this] {
            Engine::GameObject& object = Engine::GameObject::Create("PlayButton");
            button = &object.AddComponent<TestButton>();
            button->caption = &caption;
            log = &Engine::GameObject::Create("Log").AddComponent<InputLog>();
        });
        runtime.Scenes().Register("Puzzle", [] { Engine::GameObject::Create("Board"); });
        runtime.Scenes().LoadAsync("Menu");
        runtime.RunFrame();
        // An object without a TestButton counts as no button at all. One that does not take input
        // is still found, with its flag, so the player can wait for it and tell the two cases
        // apart.
        queries.findButton = [](const std::string& name) -> std::optional<ScriptQueries::Button> {
            Engine::GameObject* object = Engine::GameObject::Find(name);
            TestButton* found = object ? object->GetComponent<TestButton>() : nullptr;
            if (!found) return std::nullopt;
            return ScriptQueries::Button{found->Centre(), found->interactable};
        };
        // The only text there is, and the same string the button rewrites on a click.
        queries.findText = [this](const std::string& name) -> std::optional<std::string> {
            if (name != "Caption") return std::nullopt;
            return caption;
        };
    }

    // Runs a script with a new player each time, so nothing a player remembers carries over, while
    // the scene and queries do. Failure text and frame counts go to the fixture. The default limit
    // of 3000 frames is 50 seconds; a script still going by then comes back as Running, so the
    // player's own timeouts must stay below that for a test to see Failed.
    Status Play(const std::string& script, int maxFrames = 3000, Engine::VirtualGamepad* pad = nullptr) {
        Engine::ScriptParser::Result parsed = Engine::ScriptParser::Parse(script);
        EXPECT_TRUE(parsed.Ok());
        ScriptPlayer player(parsed.commands, input.Devices(), queries, "test.txt");
        player.SetVirtualGamepad(pad);
        startFrame = Engine::Time::FrameCount();
        // Advance comes before RunFrame, so the input it sets is there for that frame's Update.
        // When it reports an end, no further frame runs, and framesRun counts only the frames the
        // script needed.
        for (int i = 0; i < maxFrames && player.Advance() == Status::Running; ++i) {
            runtime.RunFrame();
        }
        failure = player.Failure();
        framesRun = Engine::Time::FrameCount() - startFrame;
        return player.CurrentStatus();
    }

    // A puzzle that is playing now and won a second of game time later.
    void WinThePuzzleInASecond() {
        puzzleState = "playing";
        queries.puzzleState = [this]() -> std::optional<std::string> { return puzzleState; };
        // The state goes in as a parameter, not a capture. The lambda object dies at the end of
        // this statement, and a coroutine reading its captures after co_await would read freed
        // memory; parameters are copied into the coroutine itself. The other routines here do the
        // same.
        runtime.StartRoutine([](std::string* state) -> Engine::Routine {
            co_await Engine::WaitForSeconds(1.0f);
            *state = "won";
        }(&puzzleState));
    }

    // Declared before the runtime and so destroyed after it, which keeps the string alive for as
    // long as a routine could still write to it.
    std::string puzzleState;
    Engine::Runtime runtime;
    Engine::InputSystem input;
    ScriptQueries queries;
    TestButton* button = nullptr;
    InputLog* log = nullptr;
    std::string caption = "Not clicked";
    std::string failure;
    // The frame count before the script's first frame, so that first frame has the number
    // startFrame + 1.
    int startFrame = 0;
    int framesRun = 0;
};

TEST_F(ScriptPlayerTest, ClicksAButtonByNameAndReadsTheTextItChanged) {
    // The text check between the clicks needs the first click to have been counted already, and
    // the second click must not merge with the first.
    EXPECT_EQ(Play("click PlayButton\nexpect text Caption \"Clicked 1\"\nclick PlayButton\n"), Status::Finished)
        << failure;
    EXPECT_EQ(button->clicks, 2);
    EXPECT_EQ(caption, "Clicked 2");
}

TEST_F(ScriptPlayerTest, AFailedExpectNamesItsLineAndWhatWasThere) {
    EXPECT_EQ(Play("# menu\nclick PlayButton\n\nexpect text Caption \"Clicked 2\"\nclick PlayButton\n"), Status::Failed);
    EXPECT_EQ(failure, "test.txt:4: expect text Caption \"Clicked 2\": it shows \"Clicked 1\"");
    EXPECT_EQ(button->clicks, 1) << "nothing after the failed line runs";
    // The expectation had its time to come true, and no more.
    EXPECT_NEAR(framesRun, 3 + 60 * ScriptPlayer::ReadyTimeout, 2);
}

TEST_F(ScriptPlayerTest, ClickWaitsForAButtonToAcceptInputAndFailsWhenNoneComes) {
    button->interactable = false;
    // The button starts taking input after one second, within the time a click waits, so the click
    // succeeds late instead of failing.
    runtime.StartRoutine([](TestButton* b) -> Engine::Routine {
        co_await Engine::WaitForSeconds(1.0f);
        b->interactable = true;
    }(button));
    EXPECT_EQ(Play("click PlayButton\n"), Status::Finished) << failure;
    EXPECT_EQ(button->clicks, 1);

    EXPECT_EQ(Play("wait 0.5\nclick Missing\n"), Status::Failed);
    EXPECT_EQ(failure, "test.txt:2: click Missing: no button named \"Missing\"");

    // On screen but not taking input: it waits as long as a board command would, then names it.
    button->interactable = false;
    EXPECT_EQ(Play("click PlayButton\n", 3000), Status::Failed);
    EXPECT_EQ(failure, "test.txt:1: click PlayButton: the button \"PlayButton\" does not take input");
    EXPECT_NEAR(framesRun, 60 * ScriptPlayer::BoardTimeout, 2);
    EXPECT_EQ(button->clicks, 1) << "nothing was pressed";
}

TEST_F(ScriptPlayerTest, InputCommandsTakeWholeFramesInOrder) {
    ASSERT_EQ(Play("tap 10 20\nframes 3\ndrag 0 0 30 0 3\nkey escape\nwait 0.5\n"), Status::Finished) << failure;
    // Offsets count from the script's first frame. The tap uses 0 to 2, the idle frames 3 to 5,
    // the drag 6 to 10 and the key 11 and 12.
    const int f = startFrame + 1;
    const auto at = [&](int offset, const std::string& what) { return std::to_string(f + offset) + " " + what; };
    // The pointer arrives a frame before each press, so the press itself brings no movement.
    const std::vector<std::string> expected = {
        at(0, "move 10,20"), at(1, "down 10,20"), at(2, "up 10,20"),
        // three idle frames, then the drag: arrive, press, two moves, the last move with the release
        at(6, "move 0,0"), at(7, "down 0,0"), at(8, "move 10,0"), at(9, "move 20,0"), at(10, "move 30,0"),
        at(10, "up 30,0"), at(11, "escape"),
    };
    EXPECT_EQ(log->lines, expected);
    // The tap takes 3 frames, "frames 3" another 3, the drag 5, the key 2 for press and release,
    // and half a second 30, which makes 43.
    EXPECT_EQ(framesRun, 3 + 3 + 5 + 2 + 30);
}

TEST_F(ScriptPlayerTest, CombinationsHoldTheirModifiersAroundTheKey) {
    ASSERT_EQ(Play("key ctrl+z\nkey z\nkey ctrl+shift+z\n"), Status::Finished) << failure;
    const int f = startFrame + 1;
    const auto at = [&](int offset, const std::string& what) { return std::to_string(f + offset) + " " + what; };
    // Each key command takes two frames, one down and one up, so the three start at offsets 0, 2
    // and 4. The bare "z" in the middle shows that Ctrl was let go after the first combination.
    const std::vector<std::string> expected = {at(0, "ctrl+z"), at(1, "ctrl up"), at(2, "z"), at(4, "ctrl+shift+z"),
                                               at(5, "ctrl up")};
    EXPECT_EQ(log->lines, expected);
    // The log has no entry for Shift going up, so its state is checked here.
    EXPECT_FALSE(input.Devices().CurrentKeyboard()->IsPressed(Engine::Key::LeftShift));
}

// Records what reached it, as SDL's virtual joystick would be told.
class RecordingPad : public Engine::VirtualGamepad {
public:
    // Only records the call and passes nothing on to the devices, which is why the log stays empty
    // when this pad is in use.
    void Set(Engine::GamepadButton button, bool down) override {
        calls.push_back(std::string(GamepadButtonName(button)) + (down ? " down" : " up"));
    }
    std::vector<std::string> calls;
};

TEST_F(ScriptPlayerTest, PadPressesAPadOfItsOwnOrTheVirtualOne) {
    // Without a virtual pad the presses show up on the current gamepad. Each command holds its
    // button for one frame and releases it in the next, so the second one starts at offset 2.
    ASSERT_EQ(Play("pad a\npad rightshoulder\n"), Status::Finished) << failure;
    const int f = startFrame + 1;
    const auto at = [&](int offset, const std::string& what) { return std::to_string(f + offset) + " " + what; };
    EXPECT_EQ(log->lines, (std::vector<std::string>{at(0, "pad a"), at(1, "pad up"), at(2, "pad rightshoulder"),
                                                    at(3, "pad up")}));

    RecordingPad pad;
    // Drops the entries of the first script, so the check for an empty log below speaks only of
    // the second.
    log->lines.clear();
    ASSERT_EQ(Play("pad dpup\n", 3000, &pad), Status::Finished) << failure;
    EXPECT_EQ(pad.calls, (std::vector<std::string>{"dpup down", "dpup up"}));
    EXPECT_TRUE(log->lines.empty()) << "the virtual pad's presses come back through the platform, not directly";
}

TEST_F(ScriptPlayerTest, OnAPhoneThePointerIsOneFingerThatIsNowhereBetweenPresses) {
    Engine::DeviceFacts phone;
    phone.mobilePlatform = true;
    phone.touchSupported = true;
    // From here on the devices describe a phone with touch, and the same commands must reach the
    // touchscreen instead of the mouse.
    input.Devices().SetFacts(phone);
    TouchLog& touches = Engine::GameObject::Create("Touches").AddComponent<TouchLog>();
    runtime.RunFrame();
    ASSERT_EQ(Play("tap 10 20\ndrag 0 0 30 0 3\n"), Status::Finished) << failure;
    EXPECT_TRUE(log->lines.empty()) << "the mouse neither moved nor pressed";
    // The tap and the drag take as many frames as with a mouse, but offsets 0 and 3, where the
    // pointer travels, leave no entry. The drag's last move and its lift share a frame and show up
    // as one "ended 30,0" at offset 7.
    const int f = startFrame + 1;
    const auto at = [&](int offset, const std::string& what) { return std::to_string(f + offset) + " " + what; };
    // No finger while the pointer only travels to the press; the lift comes where the finger is.
    const std::vector<std::string> expected = {
        at(1, "began 10,20"), at(2, "ended 10,20"),
        at(4, "began 0,0"), at(5, "moved 10,0"), at(6, "moved 20,0"), at(7, "ended 30,0"),
    };
    EXPECT_EQ(touches.lines, expected);
}

TEST_F(ScriptPlayerTest, ExpectSceneWaitsForTheLoadAndTimesOut) {
    // The scene is asked for only after two seconds, while the script is already waiting for it.
    runtime.StartRoutine([](Engine::Runtime* r) -> Engine::Routine {
        co_await Engine::WaitForSeconds(2.0f);
        r->Scenes().LoadAsync("Puzzle");
    }(&runtime));
    EXPECT_EQ(Play("expect scene Puzzle\n"), Status::Finished) << failure;
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Puzzle");
    EXPECT_EQ(Play("frames 1\nexpect scene Menu\n"), Status::Failed);
    EXPECT_EQ(failure, "test.txt:2: expect scene Menu: the active scene is \"Puzzle\"");
}

TEST_F(ScriptPlayerTest, PuzzleAndBoardCommandsSayWhatIsMissing) {
    // Neither the puzzle nor the board query is set yet, and the player has to report that instead
    // of calling an empty function.
    EXPECT_EQ(Play("expect state won\n"), Status::Failed);
    EXPECT_EQ(failure, "test.txt:1: expect state won: no puzzle");
    EXPECT_EQ(Play("taptile 0 0\n"), Status::Failed);
    EXPECT_NE(failure.find("test.txt:1: taptile 0 0: no board"), std::string::npos) << failure;

    WinThePuzzleInASecond();
    // The first check holds at once and the second a second later, so one script sees both states.
    EXPECT_EQ(Play("expect state playing\nexpect state won\n"), Status::Finished) << failure;
    EXPECT_EQ(Play("expect state lost\n"), Status::Failed);
    EXPECT_EQ(failure, "test.txt:1: expect state lost: the puzzle is won");
}

TEST_F(ScriptPlayerTest, AWaitUntilAStateEndsOnceThePuzzleIsInItElseRunsItsTime) {
    // No puzzle to ask: the wait runs out, and does not fail.
    EXPECT_EQ(Play("wait 0.5 until won\n"), Status::Finished) << failure;
    EXPECT_NEAR(framesRun, 30, 2);

    WinThePuzzleInASecond();
    // The win comes after about 60 frames, far short of the 1800 that 30 seconds would take, so
    // the count shows that the state ended the wait.
    EXPECT_EQ(Play("wait 30 until won\n"), Status::Finished) << failure;
    EXPECT_NEAR(framesRun, 60, 2);
    // The puzzle is already won and never becomes lost, so the wait runs its full half second and
    // still succeeds.
    EXPECT_EQ(Play("wait 0.5 until lost\n"), Status::Finished) << failure;
    EXPECT_NEAR(framesRun, 30, 2);
}

TEST_F(ScriptPlayerTest, ExpectStarsReadsTheCurrentSlotAndWaitsForTheWin) {
    EXPECT_EQ(Play("expect stars 0 3\n"), Status::Failed);
    EXPECT_EQ(failure, "test.txt:1: expect stars 0 3: no saved games");

    // Level 0 is open with no stars and level 1 is locked, marked by -1. The routine below turns
    // this into two stars and an unlocked level 1, as a win would.
    std::vector<int> stars = {0, -1};
    queries.levelStars = [&stars](int level) -> std::optional<int> {
        // A level past the end is one no slot holds, which differs from a locked level and gets a
        // message of its own.
        if (level >= static_cast<int>(stars.size())) {
            return std::nullopt;
        }
        return stars[static_cast<std::size_t>(level)];
    };
    runtime.StartRoutine([](std::vector<int>* s) -> Engine::Routine {
        co_await Engine::WaitForSeconds(1.0f);
        (*s)[0] = 2;
        (*s)[1] = 0;
    }(&stars));
    // The first line holds right away; the other two wait for the routine. The locked state has to
    // be checked first, as it is gone after a second.
    EXPECT_EQ(Play("expect stars 1 -1\nexpect stars 0 2\nexpect stars 1 0\n"), Status::Finished) << failure;
    EXPECT_EQ(Play("expect stars 0 3\n"), Status::Failed);
    EXPECT_EQ(failure, "test.txt:1: expect stars 0 3: the level has 2");
    EXPECT_EQ(Play("expect stars 5 0\n"), Status::Failed);
    EXPECT_EQ(failure, "test.txt:1: expect stars 5 0: no slot holds that level");
}

TEST_F(ScriptPlayerTest, ExpectShownAndHiddenWaitAsLongAsABoardMayTakeThenSayWhatTheyFound) {
    EXPECT_EQ(Play("expect shown Play\n"), Status::Failed);
    EXPECT_EQ(failure, "test.txt:1: expect shown Play: there are no elements to look at (no UI)");

    using Presence = Engine::ScriptQueries::Presence;
    // Neither fully shown nor hidden. "expect shown" has to keep waiting in this state, and the
    // text is what a failure would quote.
    Presence play{Presence::State::Partly, "it is at 40 % opacity"};
    // Captures play by reference, so the routine's later change is seen by the next question.
    // Other names are always hidden, which lets "expect hidden Skip" pass at once.
    queries.presence = [&play](const std::string& name) {
        return name == "Play" ? play : Presence{Presence::State::Hidden, "no active element is named \"" + name + "\""};
    };
    runtime.StartRoutine([](Presence* p) -> Engine::Routine {
        co_await Engine::WaitForSeconds(20.0f);
        *p = {Presence::State::Shown, "it is shown"};
    }(&play));
    EXPECT_EQ(Play("expect hidden Skip\nexpect shown Play\n"), Status::Finished) << failure;
    EXPECT_NEAR(framesRun, 20 * 60, 2) << "waited past the five seconds other checks allow";
    // Play is now shown and stays so, and the failure repeats the presence text as the reason.
    EXPECT_EQ(Play("expect hidden Play\n"), Status::Failed);
    EXPECT_EQ(failure, "test.txt:1: expect hidden Play: it is shown");
    EXPECT_NEAR(framesRun, ScriptPlayer::BoardTimeout * 60, 2);
}

TEST_F(ScriptPlayerTest, ExpectSaidFindsTextInAnyCaseSinceTheLastMatchAndWaitsForIt) {
    EXPECT_EQ(Play("expect said hello\n"), Status::Failed);
    EXPECT_EQ(failure, "test.txt:1: expect said \"hello\": the game announces nothing");

    Engine::Announcer announcer;
    // The player passes the position it has read up to and gets the announcements from there on,
    // along with the total count.
    queries.said = [&announcer](std::uint64_t from) {
        return ScriptQueries::Said{announcer.Since(from), announcer.Count()};
    };
    // Both are made before the script starts, in the same frame. A player that looked only at new
    // announcements, or at the latest, would miss the first.
    announcer.Say("Level 5, two stars");
    announcer.Say("Écran des réglages");
    runtime.StartRoutine([](Engine::Announcer* a) -> Engine::Routine {
        co_await Engine::WaitForSeconds(10.0f);
        a->Say("You won!");
    }(&announcer));
    // Two made in one frame are two matches; the accented capital folds too; the third waits.
    EXPECT_EQ(Play("expect said level 5\nexpect said écran DES\nexpect said WON\n"), Status::Finished) << failure;
    EXPECT_NEAR(framesRun, 10 * 60, 2);

    // Each player starts from the first announcement; a match moves past it.
    EXPECT_EQ(Play("expect said won\nexpect said two stars\n"), Status::Failed);
    // "won" matches the third and last announcement, "You won!", and the search goes on behind it.
    // "Level 5, two stars" lies before that point, so nothing is left to match or to list.
    EXPECT_EQ(failure, "test.txt:2: expect said \"two stars\": nothing was announced");
    EXPECT_NEAR(framesRun, ScriptPlayer::BoardTimeout * 60, 2);
    EXPECT_EQ(Play("expect said\nexpect said lost\n"), Status::Failed);
    // "expect said" without text matches any announcement and uses up the first one. The failure
    // therefore lists the second and third only.
    EXPECT_EQ(failure, "test.txt:2: expect said \"lost\": announced were:\n  \"Écran des réglages\"\n  \"You won!\"");
}

TEST_F(ScriptPlayerTest, QuitStopsTheScriptThere) {
    // Drives the player by hand, since Play keeps its player to itself and QuitRequested has to be
    // asked afterwards. The loop has no frame limit and relies on the script coming to an end.
    Engine::ScriptParser::Result parsed = Engine::ScriptParser::Parse("tap 1 1\nquit\nclick PlayButton\n");
    ScriptPlayer player(parsed.commands, input.Devices(), queries, "test.txt");
    while (player.Advance() == Status::Running) {
        runtime.RunFrame();
    }
    EXPECT_TRUE(player.QuitRequested());
    EXPECT_EQ(button->clicks, 0);
}

// The game's own arithmetic for a drag: the direction from the pivot once the pointer has
// travelled 10 pixels, and the signed angle from it to where the pointer is now.
TEST_F(ScriptPlayerTest, RotateSelectsTheTileThenPressesOnItAndTurnsPastTheCommitAngleInItsDirection) {
    const float size = 40.0f; // pixels from a tile's centre to a corner
    // Lays out hexagons with a corner pointing up: a step in q moves by size times the square root
    // of 3, a step in r by half of that sideways and 1.5 sizes up. Tile 1 -1 comes to about
    // 674.6,300.
    queries.tileToScreen = [size](int q, int r) -> std::optional<Vector2> {
        const float x = size * std::sqrt(3.0f) * (static_cast<float>(q) + static_cast<float>(r) * 0.5f);
        const float y = size * 1.5f * static_cast<float>(r);
        return Vector2{640.0f + x, 360.0f + y};
    };
    for (const bool clockwise : {true, false}) {
        log->lines.clear();
        ASSERT_EQ(Play(std::string("rotate 1 -1 ") + (clockwise ? "cw" : "ccw") + "\n"), Status::Finished) << failure;
        const Vector2 pivot = *queries.tileToScreen(1, -1);
        // Presses and releases: the tap on the centre, then the turning drag.
        std::vector<Vector2> presses;
        std::vector<Vector2> path;
        for (const std::string& line : log->lines) {
            // A line such as "12 down 675,300" splits at its first space, its second and its last,
            // giving the event and the position. The log rounds to whole pixels, which is why the
            // distances below allow a pixel or more.
            const std::size_t space = line.find(' ');
            const std::string what = line.substr(space + 1, line.find(' ', space + 1) - space - 1);
            const std::string xy = line.substr(line.rfind(' ') + 1);
            const Vector2 p{std::stof(xy.substr(0, xy.find(','))), std::stof(xy.substr(xy.find(',') + 1))};
            if (what == "down") presses.push_back(p);
            // Only moves after the second press belong to the turn. Earlier ones are the pointer
            // travelling to the tile.
            if (what == "move" && presses.size() == 2) path.push_back(p);
        }
        ASSERT_EQ(presses.size(), 2u);
        EXPECT_NEAR(Vector2::Distance(presses[0], pivot), 0.0f, 1.0f) << "the tile is selected first";
        EXPECT_NEAR(Vector2::Distance(presses[1], pivot), 0.0f, 1.0f)
            << "the turn presses on the tile, so a group's nearest member is the tile itself";
        ASSERT_FALSE(path.empty());
        EXPECT_NEAR(Vector2::Distance(path.back(), pivot), ScriptPlayer::RotateRadius * size, 1.5f);
        float travelled = 0.0f;
        Vector2 last = presses[1];
        std::optional<Vector2> startDirection;
        float angle = 0.0f;
        for (const Vector2 p : path) {
            travelled += Vector2::Distance(p, last);
            last = p;
            const Vector2 d = p - pivot;
            if (!startDirection) {
                // The direction is fixed once, at the first point where the path adds up to 10
                // pixels, and the angle is measured only from the points after it.
                if (travelled >= 10.0f) startDirection = d;
                continue;
            }
            // Cross and dot product give atan2 a signed angle between the two directions. With a
            // start of 10,0 and a pointer at 8.66,-5 they are -50 and 86.6, which makes -30
            // degrees, a clockwise turn with y pointing up.
            const float cross = startDirection->x * d.y - startDirection->y * d.x;
            const float dot = startDirection->x * d.x + startDirection->y * d.y;
            angle = std::atan2(cross, dot) * 180.0f / 3.14159265f;
        }
        ASSERT_TRUE(startDirection.has_value());
        EXPECT_GT(std::abs(angle), 30.0f) << "the move commits";
        EXPECT_LT(std::abs(angle), 60.0f) << "and only one move";
        EXPECT_EQ(angle < 0.0f, clockwise) << "clockwise on screen turns the negative way with y up";
    }
}

TEST_F(ScriptPlayerTest, PlayHintPlaysTheShownMoveAsRotateWouldAndFailsWithoutOne) {
    queries.tileToScreen = [](int q, int r) -> std::optional<Vector2> {
        return Vector2{640.0f + 70.0f * static_cast<float>(q) + 35.0f * static_cast<float>(r), 360.0f + 60.0f * static_cast<float>(r)};
    };
    EXPECT_EQ(Play("playhint\n"), Status::Failed);
    EXPECT_EQ(failure, "test.txt:1: playhint: the game shows no hints");

    std::optional<ScriptQueries::Hint> hint;
    // Captured by reference, so setting hint later changes the answer. While it is empty the query
    // exists but has nothing to show, which gives a different failure from having no query.
    queries.shownHint = [&hint] { return hint; };
    EXPECT_EQ(Play("playhint\n"), Status::Failed);
    EXPECT_EQ(failure, "test.txt:1: playhint: no hint is showing");

    for (const bool clockwise : {true, false}) {
        // The direction comes from the hint alone, as the command takes no arguments. Trying both
        // shows that it is passed on.
        hint = ScriptQueries::Hint{2, -1, clockwise};
        log->lines.clear();
        ASSERT_EQ(Play("playhint\n"), Status::Finished) << failure;
        const std::vector<std::string> played = log->lines;
        log->lines.clear();
        ASSERT_EQ(Play(std::string("rotate 2 -1 ") + (clockwise ? "cw" : "ccw") + "\n"), Status::Finished) << failure;
        // The same pointer path, frame for frame after its start.
        ASSERT_EQ(played.size(), log->lines.size());
        for (std::size_t i = 0; i < played.size(); ++i) {
            // Cuts off the frame number, since the two scripts start at different frames, and
            // compares the event with its position.
            EXPECT_EQ(played[i].substr(played[i].find(' ')), log->lines[i].substr(log->lines[i].find(' '))) << i;
        }
    }
}

TEST_F(ScriptPlayerTest, BoardCommandsWaitUntilTheBoardTakesInput) {
    queries.tileToScreen = [](int q, int r) -> std::optional<Vector2> {
        return Vector2{100.0f + 60.0f * static_cast<float>(q), 100.0f + 60.0f * static_cast<float>(r)};
    };
    bool ready = false;
    queries.boardReady = [&ready] { return ready; };
    // The board turns ready after one second, or 60 frames, so the pointer may first move in frame
    // startFrame + 61. Tile 1 1 lies at 160,160 in this layout.
    runtime.StartRoutine([](bool* flag) -> Engine::Routine {
        co_await Engine::WaitForSeconds(1.0f);
        *flag = true;
    }(&ready));
    ASSERT_EQ(Play("taptile 1 1\n"), Status::Finished) << failure;
    ASSERT_FALSE(log->lines.empty());
    EXPECT_EQ(log->lines.front(), std::to_string(startFrame + 61) + " move 160,160")
        << "nothing reaches the board before it takes input";

    ready = false;
    // Nothing makes the board ready again, so the command runs into its timeout. The failure names
    // the tile but leaves out the direction.
    EXPECT_EQ(Play("rotate 0 0 cw\n"), Status::Failed);
    EXPECT_EQ(failure, "test.txt:1: rotate 0 0: the board does not take input");
}

// Coordinates are checked against the board: one off it is an error naming the tile, at
// once and without arithmetic on it, however large the number.
TEST_F(ScriptPlayerTest, BoardCommandsRefuseATileTheBoardDoesNotHave) {
    // Gives a position for any tile asked about, so a refusal can only come from hasTile.
    queries.tileToScreen = [](int q, int r) -> std::optional<Vector2> {
        return Vector2{100.0f + 60.0f * static_cast<float>(q), 100.0f + 60.0f * static_cast<float>(r)};
    };
    // A square of five by five tiles around 0 0. The cases include the smallest and largest int,
    // where adding to or negating a coordinate could overflow.
    queries.hasTile = [](int q, int r) { return q >= -2 && q <= 2 && r >= -2 && r <= 2; };
    struct Case {
        const char* line;
        const char* failure;
    } const cases[] = {
        {"taptile 50 50", "test.txt:1: taptile 50 50: the board has no tile 50 50"},
        {"taptile 0 -3", "test.txt:1: taptile 0 -3: the board has no tile 0 -3"},
        {"rotate 3 0 ccw", "test.txt:1: rotate 3 0: the board has no tile 3 0"},
        {"rotate 2147483647 0 cw", "test.txt:1: rotate 2147483647 0: the board has no tile 2147483647 0"},
        {"rotate -2147483648 2147483647 cw",
         "test.txt:1: rotate -2147483648 2147483647: the board has no tile -2147483648 2147483647"},
        {"where 2147483647 -2147483648", "test.txt:1: where 2147483647 -2147483648: the board has no tile 2147483647 -2147483648"},
        {"where 3 0", "test.txt:1: where 3 0: the board has no tile 3 0"},
    };
    for (const Case& c : cases) {
        log->lines.clear();
        // The tap on the second line would leave entries in the log if the script went on after
        // the refused tile.
        EXPECT_EQ(Play(std::string(c.line) + "\ntap 5 5\n"), Status::Failed) << c.line;
        EXPECT_EQ(failure, c.failure);
        EXPECT_LE(framesRun, 1) << c.line << ": refused at once";
        EXPECT_TRUE(log->lines.empty()) << c.line << ": nothing was pressed";
    }
    // Tiles on the very edge of the range are still accepted, for all three commands.
    EXPECT_EQ(Play("taptile 2 -2\nrotate -2 2 cw\nwhere 2 2\n"), Status::Finished) << failure;
}

} // namespace
