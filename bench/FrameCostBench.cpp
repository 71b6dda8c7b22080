// What a whole frame costs in a real window at 1920x1080, measured against the least any SDL
// program pays for such a window (the floor: clear a full-screen target, draw one full-screen
// blended layer into it, show it, 60 times a second). Each case runs the real program's scenes
// in a process of its own, so its peak memory is its own too; the counters give each case's CPU
// per drawn frame and peak memory next to the floor's, from the same run.
//
// Needs a display: under Xvfb, `Xvfb :47 -screen 0 1920x1080x24 & DISPLAY=:47 bench_FrameCostBench`.

#include "content/ContentRegistry.h"
#include "content/audio/AudioContent.h"
#include "content/flow/FlowContent.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TextResources.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlVideo.h"
#include "vellmar/flow/Init.h"
#include "vellmar/menus/AndroidDisabler.h"
#include "vellmar/menus/DynamicOptimisation.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr int MeasuredFrames = 600;

// What a case's process reports back.
struct Outcome {
    bool ok = false;
    double cpuSeconds = 0.0;  // over the measured frames
    double wallSeconds = 0.0; // the same
    int pictures = 0;         // drawn in that time
    long peakKiB = 0;         // of the whole process
    int keptShown = 0;        // pictures that showed the board's kept layers from their cache
    int keptDrawn = 0;        // times that cache was drawn anew
    int screenShown = 0;      // pictures that showed the overlay from its own cached picture
    int screenDrawn = 0;      // times that picture was drawn anew
    char error[160] = {};
};

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs body in a child process; the child's peak memory comes from the kernel.
Outcome InChild(const std::function<Outcome()>& body) {
    int channel[2];
    if (pipe(channel) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const Outcome outcome = body();
        const ssize_t written = write(channel[1], &outcome, sizeof outcome);
        _exit(written == static_cast<ssize_t>(sizeof outcome) ? 0 : 1);
    }
    close(channel[1]);
    Outcome outcome;
    const ssize_t got = read(channel[0], &outcome, sizeof outcome);
    close(channel[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (got != static_cast<ssize_t>(sizeof outcome)) {
        outcome = {};
        std::snprintf(outcome.error, sizeof outcome.error, "the measuring process ended early (status %d)", status);
        return outcome;
    }
    outcome.peakKiB = usage.ru_maxrss;
    return outcome;
}

Outcome Failure(const std::string& why) {
    Outcome outcome;
    std::snprintf(outcome.error, sizeof outcome.error, "%s", why.c_str());
    return outcome;
}

// The floor: the engine's own SDL back end in a window, nothing of the game.
Outcome Floor() {
    Engine::SdlVideo::Options options{"floor", Width, Height, false, false, false};
    std::unique_ptr<Engine::SdlVideo> video = Engine::SdlVideo::Start(options);
    if (!video) {
        return Failure("no window (is DISPLAY set?)");
    }
    Engine::RenderBackend& backend = video->Backend();
    const auto target = Engine::RenderTexture::Create(Width, Height);
    const auto fullScreen = [](Engine::Color color) {
        std::vector<Engine::Vertex> quad(4);
        const Engine::Vector2 corners[] = {{0, 0}, {Width, 0}, {Width, Height}, {0, Height}};
        const Engine::Vector2 uvs[] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int i = 0; i < 4; ++i) {
            quad[static_cast<std::size_t>(i)] = {corners[i], color, uvs[i]};
        }
        return quad;
    };
    const std::vector<int> indices = {0, 1, 2, 0, 2, 3};
    const std::vector<Engine::Vertex> layer = fullScreen(Engine::Color(0.2f, 0.5f, 0.6f, 0.5f));
    const std::vector<Engine::Vertex> show = fullScreen(Engine::Color::White());
    Outcome outcome;
    double cpu = 0.0;
    double wall = 0.0;
    for (int frame = 0; frame < 60 + MeasuredFrames; ++frame) {
        if (frame == 60) {
            cpu = ProcessCpuSeconds();
            wall = WallSeconds();
        }
        const double start = WallSeconds();
        backend.SetTarget(target);
        backend.Clear(Engine::Color::Black());
        backend.DrawTriangles(nullptr, layer, indices);
        backend.SetTarget(nullptr);
        backend.DrawTriangles(target, show, indices);
        backend.Present();
        const double left = 1.0 / 60.0 - (WallSeconds() - start);
        if (left > 0.0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(left));
        }
    }
    outcome.ok = true;
    outcome.cpuSeconds = ProcessCpuSeconds() - cpu;
    outcome.wallSeconds = WallSeconds() - wall;
    outcome.pictures = MeasuredFrames;
    return outcome;
}

// When a case's measured frames begin: at a frame of the run, or once the pointer has been
// held for some frames (a drag, not a tap).
struct MeasureFrom {
    int frame = -1;
    int heldFrames = 0;
};

// The real program's scenes in a window, driven by a script. Measured: MeasuredFrames frames
// from the case's start on.
Outcome Game(std::optional<int> level, const std::string& scriptText, MeasureFrom from) {
    Engine::Log::SetMuted(true);
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("brenvik-frame-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(work / "data");
    const std::filesystem::path script = work / "script.txt";
    std::ofstream(script) << scriptText;

    Engine::CommandLine::Options options;
    options.windowWidth = Width;
    options.windowHeight = Height;
    options.dataDir = (work / "data").string();
    options.script = script.string();
    options.level = level;
    options.seed = 1;
    Engine::Platform::SetBackend(std::make_unique<Engine::SdlPlatform>("Vellmar", "Brenvik"));
    Engine::Files::SetDataFolder(options.dataDir);
    Engine::TextResources::SetRoots({BRENVIK_DATA_DIR, BRENVIK_BUILD_DATA_DIR});
    Engine::Application app(options, "Brenvik");
    if (!app.Start()) {
        std::filesystem::remove_all(work);
        return Failure("no window (is DISPLAY set?)");
    }
    const std::unique_ptr<Content::ContentRegistry> content = Content::RegisterAll(app);
    Content::AudioContent::RegisterAssets(content->Assets());
    Content::FlowContent::RegisterAssets(content->Assets(), app.Fonts());
    Content::FlowContent::RegisterScenes(app.Scenes(), app.Fonts());
    Vellmar::DynamicOptimisation::pacing = &app.Render().pacing;
    Vellmar::AndroidDisabler::graphicsDeviceName = app.Render().Backend().DeviceName();
    Vellmar::Init::StartAtLevel(level);

    Outcome outcome;
    double cpu = 0.0;
    double wall = 0.0;
    int drawn = 0;
    int held = 0;
    std::optional<int> measureFrom;
    if (from.frame >= 0) {
        measureFrom = from.frame;
    }
    Engine::RenderSystem& render = app.Render();
    const Engine::Subscription sampler = app.GetRuntime().RenderHook().AddListener([&] {
        const int frame = Engine::Time::FrameCount();
        held = app.Input().Devices().CurrentPointer().Press().IsPressed() ? held + 1 : 0;
        if (!measureFrom && from.heldFrames > 0 && held == from.heldFrames) {
            measureFrom = frame;
        }
        if (!measureFrom) {
            return;
        }
        if (frame == *measureFrom) {
            cpu = ProcessCpuSeconds();
            wall = WallSeconds();
            drawn = render.FramesDrawn();
            outcome.keptShown = render.Renderer().KeptPicturesShown();
            outcome.keptDrawn = render.Renderer().KeptPicturesDrawn();
            outcome.screenShown = render.Renderer().ScreenPicturesShown();
            outcome.screenDrawn = render.Renderer().ScreenPicturesDrawn();
        } else if (frame == *measureFrom + MeasuredFrames) {
            outcome.ok = true;
            outcome.cpuSeconds = ProcessCpuSeconds() - cpu;
            outcome.wallSeconds = WallSeconds() - wall;
            outcome.pictures = render.FramesDrawn() - drawn;
            outcome.keptShown = render.Renderer().KeptPicturesShown() - outcome.keptShown;
            outcome.keptDrawn = render.Renderer().KeptPicturesDrawn() - outcome.keptDrawn;
            outcome.screenShown = render.Renderer().ScreenPicturesShown() - outcome.screenShown;
            outcome.screenDrawn = render.Renderer().ScreenPicturesDrawn() - outcome.screenDrawn;
            app.GetRuntime().Quit();
        }
    });
    app.Run(Content::FlowContent::FirstScene());
    std::filesystem::remove_all(work);
    if (!outcome.ok) {
        const int into = measureFrom ? Engine::Time::FrameCount() - *measureFrom : 0;
        return Failure("the script ended " + std::to_string(into) + " frames into the measured ones");
    }
    return outcome;
}

// The title screen at rest, as it waits for the player.
Outcome Title() { return Game(std::nullopt, "frames 2000\nquit\n", {300, 0}); }

// A finger held on the board and moved slowly round its middle tile, the board following it.
Outcome Drag(int level) {
    std::string path = "path";
    for (int i = 0; i <= MeasuredFrames + 60; ++i) {
        // Round the middle of the screen, a little over a turn in 11 s.
        const double angle = 0.01 * i;
        path += " " + std::to_string(static_cast<int>(Width / 2 + 110 * std::cos(angle))) + " " +
                std::to_string(static_cast<int>(Height / 2 + 110 * std::sin(angle)));
    }
    return Game(level, "taptile 0 0\nframes 30\n" + path + "\nframes 30\nquit\n", {-1, 10});
}

// Moves made one after another with drags round their tiles on the last level, where each
// sends pawns along their rings, turns the pads under them and wakes the nests: the level's
// shortest solution but its winning move, forwards, then each move taken back, so the level
// stays in play and something moves on every measured frame.
Outcome Moves() {
    const std::vector<std::string> moves = {"1 1 ccw", "0 2 ccw",  "1 1 ccw",  "-1 2 ccw", "0 1 ccw", "-2 2 ccw",
                                            "0 2 ccw", "-1 2 ccw", "-2 2 ccw", "-2 2 ccw", "-2 1 ccw"};
    std::string script;
    for (const std::string& move : moves) {
        script += "rotate " + move + "\n";
    }
    // An undo is a key press, not a retried command: each waits out the last one's animation.
    for (std::size_t i = 0; i < moves.size(); ++i) {
        script += "key leftctrl+z\nframes 30\n";
    }
    script += "quit\n";
    return Game(59, script, {-1, 1});
}

const Outcome& FloorOutcome() {
    static const Outcome floor = InChild(Floor);
    return floor;
}

void Report(benchmark::State& state, const std::function<Outcome()>& body) {
    const Outcome& floor = FloorOutcome();
    Outcome outcome = InChild(body);
    for (auto _ : state) {
        state.SetIterationTime(outcome.wallSeconds);
    }
    if (!floor.ok || !outcome.ok) {
        state.SkipWithError(!floor.ok ? floor.error : outcome.error);
        return;
    }
    const double floorPerFrame = floor.cpuSeconds / floor.pictures;
    const double perFrame = outcome.cpuSeconds / std::max(outcome.pictures, 1);
    state.counters["cpu_ms_per_picture"] = perFrame * 1e3;
    state.counters["floor_cpu_ms"] = floorPerFrame * 1e3;
    state.counters["x_floor"] = perFrame / floorPerFrame;
    state.counters["pictures_per_s"] = outcome.pictures / outcome.wallSeconds;
    state.counters["peak_MiB"] = static_cast<double>(outcome.peakKiB) / 1024.0;
    state.counters["floor_peak_MiB"] = static_cast<double>(floor.peakKiB) / 1024.0;
    state.counters["over_floor_MiB"] = static_cast<double>(outcome.peakKiB - floor.peakKiB) / 1024.0;
    state.counters["kept_shown"] = outcome.keptShown;
    state.counters["kept_redrawn"] = outcome.keptDrawn;
    state.counters["screen_shown"] = outcome.screenShown;
    state.counters["screen_redrawn"] = outcome.screenDrawn;
}

void FrameFloor(benchmark::State& state) {
    Report(state, Floor);
}

void FrameTitle(benchmark::State& state) { Report(state, Title); }

// Arguments: the level; 0 has 7 tiles, 23 has 37.
void FrameDrag(benchmark::State& state) {
    Report(state, [&state] { return Drag(static_cast<int>(state.range(0))); });
}

void FrameMoves(benchmark::State& state) { Report(state, Moves); }

} // namespace

BENCHMARK(FrameFloor)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FrameTitle)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FrameDrag)->Arg(0)->Arg(23)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FrameMoves)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
