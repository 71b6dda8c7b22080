/*
 * Times script parsing and script playback on synthetic input instead of recorded files. A
 * recorder is fed device events with rising frame numbers and turned into text; that text is
 * either parsed over and over, or parsed once and its commands played into fresh runtimes. Input
 * must be attached to the runtime before the player takes its devices and frames start running.
 */
#include "engine/app/ScriptParser.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/app/ScriptRecorder.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

// A recording of a long session: taps, keys and curved drags written frame by frame.
std::string LongRecording(int presses) {
    Engine::ScriptRecorder recorder;
    int frame = 0;
    for (int i = 0; i < presses; ++i) {
        const Engine::Vector2 start{400.0f + static_cast<float>(i % 50), 300.0f};
        recorder.Observe(Engine::InputDeviceEvent::MouseDown(Engine::MouseButton::Left, start), frame);
        for (int step = 1; step <= 20; ++step) {
            // Steps 1 to 20 give angles 0.04 to 0.8 radians, an arc of radius 240 round (640,
            // 360), so x and y both change by uneven amounts.
            const float angle = static_cast<float>(step) * 0.04f;
            recorder.Observe(Engine::InputDeviceEvent::MouseMove({640.0f + 240.0f * std::cos(angle), 360.0f + 240.0f * std::sin(angle)}),
                             frame + step);
        }
        recorder.Observe(Engine::InputDeviceEvent::MouseUp(Engine::MouseButton::Left, start), frame + 21);
        recorder.Observe(Engine::InputDeviceEvent::KeyDown(Engine::Key::Enter), frame + 40);
        // Each press takes 60 frames, leaving idle gaps after frames 21 and 40; 20 presses end at
        // frame 1200.
        frame += 60;
    }
    return recorder.Text(frame);
}

void ParseRecording(benchmark::State& state) {
    const std::string text = LongRecording(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::ScriptParser::Parse(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(ParseRecording)->Arg(10)->Arg(1000);

// What playing a script adds to each frame of an otherwise empty headless run.
void ReplayFrames(benchmark::State& state) {
    const Engine::ScriptParser::Result parsed = Engine::ScriptParser::Parse(LongRecording(20));
    for (auto _ : state) {
        // Runtime, input and player are rebuilt for each pass, so every replay starts at the first
        // command and their setup is part of the time.
        Engine::Runtime runtime;
        Engine::InputSystem input;
        input.AttachTo(runtime);
        Engine::ScriptPlayer player(parsed.commands, input.Devices(), {});
        int frames = 0;
        while (player.Advance() == Engine::ScriptPlayer::Status::Running) {
            runtime.RunFrame();
            ++frames;
        }
        state.counters["frames"] = frames;
    }
}
BENCHMARK(ReplayFrames)->Unit(benchmark::kMillisecond);

} // namespace
