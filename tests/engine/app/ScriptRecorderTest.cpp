#include "engine/app/ScriptParser.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/app/ScriptRecorder.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/random/Random.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using Engine::InputDeviceEvent;
using Engine::Key;
using Engine::MouseButton;
using Engine::Vector2;

// A small game that depends on exactly how it is played: taps count where they land, a drag
// turns a dial by the angle it sweeps around the centre, keys move a marker, and every input
// also draws a random number, so a replay is the same only if every input falls in the same
// frame and the same place.
class Dial : public Engine::Behaviour {
public:
    std::string State() const {
        return "taps " + std::to_string(taps) + " at " + std::to_string(lastTap) + ", angle " +
               std::to_string(static_cast<int>(std::lround(angle))) + ", marker " + std::to_string(marker) +
               ", luck " + std::to_string(luck) + ", frames " + std::to_string(lastInputFrame);
    }

protected:
    void Update() override {
        const Engine::InputDevices& devices = Engine::InputSystem::Current()->Devices();
        const Engine::Mouse& mouse = *devices.CurrentMouse();
        const Vector2 p = mouse.Position();
        const int frame = Engine::Time::FrameCount();
        if (mouse.LeftButton().WasPressedThisFrame()) {
            pressAt = p;
            travelled = 0.0f;
            Touch(frame);
        }
        if (mouse.LeftButton().IsPressed() && (mouse.Delta().x != 0.0f || mouse.Delta().y != 0.0f)) {
            const Vector2 before = p - mouse.Delta();
            travelled += mouse.Delta().Magnitude();
            angle += Degrees(before, p);
            Touch(frame);
        }
        if (mouse.LeftButton().WasReleasedThisFrame()) {
            if (travelled == 0.0f) {
                ++taps;
                lastTap = static_cast<int>(p.x) * 10000 + static_cast<int>(p.y);
            }
            Touch(frame);
        }
        const Engine::Keyboard& keys = *devices.CurrentKeyboard();
        if (keys.WasPressedThisFrame(Key::Right)) { ++marker; Touch(frame); }
        if (keys.WasPressedThisFrame(Key::Left)) { --marker; Touch(frame); }
        if (keys.WasPressedThisFrame(Key::Enter)) { marker *= 10; Touch(frame); }
    }

private:
    static float Degrees(Vector2 from, Vector2 to) {
        const Vector2 a = from - Vector2{640, 360};
        const Vector2 b = to - Vector2{640, 360};
        return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * 57.29578f;
    }
    void Touch(int frame) {
        lastInputFrame = frame;
        luck = luck * 31u + static_cast<unsigned long long>(Engine::Random::Range(0, 1000));
    }

    Vector2 pressAt;
    float travelled = 0.0f;
    float angle = 0.0f;
    int taps = 0;
    int lastTap = 0;
    int marker = 0;
    unsigned long long luck = 0;
    int lastInputFrame = 0;
};

struct Game {
    Game() {
        Engine::Random::SetSeed(7);
        input.AttachTo(runtime);
        runtime.Scenes().Register("Dial", [this] { dial = &Engine::GameObject::Create("Dial").AddComponent<Dial>(); });
        runtime.Scenes().LoadAsync("Dial");
    }
    Engine::Runtime runtime;
    Engine::InputSystem input;
    Dial* dial = nullptr;
};

// What a person did, by the frame (frames run before it) the events arrived in.
std::multimap<int, InputDeviceEvent> Session() {
    std::multimap<int, InputDeviceEvent> events;
    const auto at = [&](int frame, InputDeviceEvent event) { events.emplace(frame, event); };
    at(3, InputDeviceEvent::MouseMove({900, 300}));
    at(5, InputDeviceEvent::MouseDown(MouseButton::Left, {900, 300}));
    at(9, InputDeviceEvent::MouseUp(MouseButton::Left, {900, 300})); // a slow tap
    // A drag around the centre that goes past 40 degrees and comes back: a straight line
    // between its ends would sweep quite another angle.
    at(15, InputDeviceEvent::MouseMove({840, 360})); // the hand gets there before it presses
    at(20, InputDeviceEvent::MouseDown(MouseButton::Left, {840, 360}));
    for (int i = 1; i <= 12; ++i) {
        const float degrees = (i <= 8 ? i * 5.0f : (16 - i) * 5.0f) * 3.14159265f / 180.0f;
        at(20 + i, InputDeviceEvent::MouseMove({640 + 200 * std::cos(degrees), 360 + 200 * std::sin(degrees)}));
        if (i == 6) {
            at(20 + i, InputDeviceEvent::MouseMove({640 + 205 * std::cos(degrees), 360 + 205 * std::sin(degrees)}));
        }
    }
    at(36, InputDeviceEvent::MouseUp(MouseButton::Left, {640 + 200 * std::cos(0.35f), 360 + 200 * std::sin(0.35f)}));
    at(40, InputDeviceEvent::KeyDown(Key::Right));
    at(44, InputDeviceEvent::KeyUp(Key::Right));
    // The window's own keys are not the game's.
    at(50, InputDeviceEvent::KeyDown(Key::LeftAlt));
    at(51, InputDeviceEvent::KeyDown(Key::Enter));
    at(52, InputDeviceEvent::KeyUp(Key::Enter));
    at(52, InputDeviceEvent::KeyUp(Key::LeftAlt));
    at(55, InputDeviceEvent::KeyDown(Key::F11));
    at(56, InputDeviceEvent::KeyUp(Key::F11));
    at(60, InputDeviceEvent::KeyDown(Key::Enter));
    at(61, InputDeviceEvent::KeyUp(Key::Enter));
    at(70, InputDeviceEvent::MouseMove({100, 100})); // hovering changes nothing
    at(80, InputDeviceEvent::KeyDown(Key::Left));
    return events;
}

constexpr int SessionFrames = 100;

TEST(ScriptRecorder, ARecordedSessionReplaysToTheSameEndState) {
    std::string played;
    std::string script;
    {
        Game game;
        Engine::ScriptRecorder recorder("# test session\n");
        const std::multimap<int, InputDeviceEvent> session = Session();
        for (int frame = 0; frame < SessionFrames; ++frame) {
            const auto [first, last] = session.equal_range(frame);
            for (auto it = first; it != last; ++it) {
                // Without the window, Alt+Enter and F11 would reach the game as keys; the
                // recording must leave them out, so the first run leaves them out too.
                const Key key = it->second.key;
                const bool windowKey = (it->second.kind == InputDeviceEvent::Kind::KeyDown ||
                                        it->second.kind == InputDeviceEvent::Kind::KeyUp) &&
                                       (key == Key::F11 || (key == Key::Enter && frame >= 50 && frame <= 52));
                if (!windowKey) {
                    game.input.Devices().Queue(it->second);
                }
                recorder.Observe(it->second, frame);
            }
            game.runtime.RunFrame();
        }
        played = game.dial->State();
        script = recorder.Text(SessionFrames);
    }
    EXPECT_EQ(script.rfind("# test session\n", 0), 0u);
    EXPECT_EQ(script.find("f11"), std::string::npos) << script;
    EXPECT_EQ(script.find("leftalt"), std::string::npos) << script;
    EXPECT_NE(script.find("path "), std::string::npos) << "the curved drag is kept frame by frame\n" << script;

    Engine::ScriptParser::Result parsed = Engine::ScriptParser::Parse(script);
    ASSERT_TRUE(parsed.Ok()) << parsed.problems[0].line << ": " << parsed.problems[0].message << "\n" << script;
    Game replay;
    Engine::ScriptPlayer player(parsed.commands, replay.input.Devices(), {}, "recording");
    int frames = 0;
    while (player.Advance() == Engine::ScriptPlayer::Status::Running && frames < 10 * SessionFrames) {
        replay.runtime.RunFrame();
        ++frames;
    }
    EXPECT_TRUE(player.QuitRequested());
    EXPECT_EQ(frames, SessionFrames);
    EXPECT_EQ(replay.dial->State(), played) << script;
}

TEST(ScriptRecorder, WritesTapsDragsAndPausesInTheScriptFormat) {
    Engine::ScriptRecorder recorder;
    recorder.Observe(InputDeviceEvent::MouseDown(MouseButton::Left, {10.5f, 20.25f}), 2);
    recorder.Observe(InputDeviceEvent::MouseUp(MouseButton::Left, {10.5f, 20.25f}), 2); // same frame
    recorder.Observe(InputDeviceEvent::MouseDown(MouseButton::Right, {1, 1}), 6);         // not the game's button
    recorder.Observe(InputDeviceEvent::MouseDown(MouseButton::Left, {0, 0}), 10);
    recorder.Observe(InputDeviceEvent::MouseMove({5, 0}), 10); // the press frame keeps the press point
    recorder.Observe(InputDeviceEvent::MouseMove({8, 0}), 12);
    recorder.Observe(InputDeviceEvent::MouseUp(MouseButton::Left, {9, 1}), 13);
    recorder.Observe(InputDeviceEvent::MouseDown(MouseButton::Left, {50, 50}), 20);
    recorder.Observe(InputDeviceEvent::MouseUp(MouseButton::Left, {60, 50}), 20);
    recorder.Observe(InputDeviceEvent::MouseDown(MouseButton::Left, {7, 7}), 30);
    // Each press is replayed from the frame before it, where the pointer arrives.
    EXPECT_EQ(recorder.Text(40), "frames 1\n"
                                 "tap 10.5 20.25\n"
                                 "frames 5\n"
                                 "path 0 0 0 0 8 0 9 1\n"
                                 "frames 5\n"
                                 "drag 50 50 60 50 1\n"
                                 "frames 7\n"
                                 "tap 7 7\n"
                                 "frames 8\n"
                                 "quit\n");
}

} // namespace
