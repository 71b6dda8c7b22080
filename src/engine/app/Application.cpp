#include "engine/app/Application.h"

#include "engine/app/QuitSignals.h"
#include "engine/app/ScriptParser.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/app/ScriptRecorder.h"
#include "engine/core/FixedStepClock.h"
#include "engine/core/Log.h"
#include "engine/core/RealClock.h"
#include "engine/core/Time.h"
#include "engine/input/Keyboard.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlCursor.h"
#include "engine/sdl/SdlEventPump.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlSpeech.h"
#include "engine/sdl/SdlVideo.h"
#include "engine/sdl/SdlVirtualPad.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/UiQueries.h"

#include <chrono>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Engine {

namespace {

double Seconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// Scripts and recordings are small; anything larger is not one.
constexpr std::size_t MaxScriptBytes = 16 * 1024 * 1024;

// Once a large block is freed, glibc serves blocks up to that size from the heap, where freed
// ones stay held: pictures and buffers that come and go between screens would keep the
// memory of their largest moment. Large blocks always come from the system instead, and go
// back to it when freed. "Large" starts above the buffers the GL driver takes and drops every
// frame (vertex copies of a few hundred KiB), and the heap keeps a little free room at its top:
// without both, every frame maps, unmaps and faults in those pages anew, much of the main
// thread's time during a drag.
void ReturnLargeBlocks() {
#if defined(__GLIBC__)
    constexpr int largeBlock = 512 * 1024;
    constexpr int keptFreeTop = 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, largeBlock);
    mallopt(M_TRIM_THRESHOLD, keptFreeTop);
#endif
}

} // namespace

Application::Application(CommandLine::Options launch, std::string windowTitle)
    : options(std::move(launch)), title(std::move(windowTitle)) {}

Application::~Application() {
    // Scenes go before the services their components use, the cursor before the window.
    render.reset();
    scriptedPad.reset();
    runtime.reset();
    if (cursorInstalled) {
        UI::Cursor::SetBackend(nullptr);
    }
}

bool Application::Start() {
    ReturnLargeBlocks();
    if (!LoadScript() || !OpenVideo()) {
        return false;
    }
    // After the video: SDL puts handlers of its own in place as it starts, and these replace them.
    QuitSignals::Install();
    StartServices();
    return true;
}

bool Application::OpenVideo() {
    SdlVideo::Options videoOptions;
    videoOptions.title = title;
    videoOptions.width = options.windowWidth;
    videoOptions.height = options.windowHeight;
    videoOptions.headless = options.headless;
    videoOptions.fullscreen = options.fullscreen && !options.headless;
    video = SdlVideo::Start(videoOptions);
    // Without a display SDL falls back on a driver nobody sees: a window there would run on
    // unseen, so it counts as no window at all.
    const bool unseen = video && !options.headless &&
                        (video->DriverName().rfind("offscreen", 0) == 0 || video->DriverName().rfind("dummy", 0) == 0);
    if (unseen) {
        video.reset();
    }
    if (!video) {
        Log::Error(options.headless ? "Cannot draw even offscreen: SDL's software renderer failed to start."
                                    : "Cannot open a window: no display could be reached (is DISPLAY or "
                                      "WAYLAND_DISPLAY set?). Run with --headless to play without one.");
        exitStatus = ExitFailed;
        return false;
    }
    Log::Dev("Video: " + video->DriverName());
    return true;
}

void Application::StartServices() {
    // Headless runs, scripted runs and recordings keep the fixed step: the first to be fast and
    // exact, scripts so that one script gives the same pictures in a window as headless, and
    // recordings so that their frames replay as they were played.
    const bool fixedStep = options.headless || !options.record.empty() || !options.script.empty();
    std::unique_ptr<Clock> clock;
    if (fixedStep) {
        clock = std::make_unique<FixedStepClock>();
    } else {
        clock = std::make_unique<RealClock>();
        // The start-up minimum then counts the page's download (a returning player's is short)
        // instead of adding to it.
        clock->SetOrigin(Platform::Backend().SecondsBeforeStart());
    }
    runtime = std::make_unique<Runtime>(std::move(clock));
    input.AttachTo(*runtime);
    input.Devices().SetFacts(SdlInput::DetectFacts());
    audio.AttachTo(*runtime);
    if (!options.headless) {
        audio.SetDevice(SdlAudioDevice::Open(audio.GetMixer()));
    }
    audio.SetDecodesSamples(!audio.Device().IsSilent());
    if (!options.headless) {
        pump = std::make_unique<SdlEventPump>();
        pump->SetTouchOnly(input.Devices().Facts().mobilePlatform);
        UI::Cursor::SetBackend(std::make_unique<SdlCursor>());
        cursorInstalled = true;
    }
    if (ScriptUsesPad()) {
        // The script's pad speaks through SDL's events, so even a headless run reads them.
        if (!pump) {
            pump = std::make_unique<SdlEventPump>();
        }
        scriptedPad = SdlVirtualPad::Attach();
    }
    render = std::make_unique<RenderSystem>(*runtime, video->Backend());
    SdlVideo* shown = video.get();
    render->isMinimised = [shown] { return shown->IsMinimised(); };
    render->rasteriseEveryFrame = !options.headless || options.drawEveryFrame;
    render->isPointerHeld = [this] { return input.Devices().CurrentPointer().Press().IsPressed(); };
    canvases.AttachTo(*render);
    uiEvents.AttachTo(input);
    UI::UiQueries::Install(queries);

    if (!options.seed && !options.record.empty()) {
        // A recording replays only with the seed it was played with, so it always has one.
        options.seed = static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    }
    if (options.seed) {
        Random::SetSeed(*options.seed);
    }
    if (!options.record.empty()) {
        recorder = std::make_unique<ScriptRecorder>(RecordingHeader());
    }
    Announcer* told = &announcer;
    queries.said = [told](std::uint64_t from) { return ScriptQueries::Said{told->Since(from), told->Count()}; };
#ifndef __EMSCRIPTEN__
    // Headless there is nobody to hear it; a browser has a page to read instead.
    if (!options.headless) {
        speech = std::make_shared<SdlSpeech>();
        std::weak_ptr<SdlSpeech> voice = speech;
        announcer.AddOutput([voice](const Announcer::Announcement& announcement) {
            if (const std::shared_ptr<SdlSpeech> live = voice.lock()) {
                live->Speak(announcement);
            }
        });
    }
#endif
    RenderSystem* drawing = render.get();
    queries.screenshot = [drawing](const std::string& path) {
        drawing->RequestScreenshot(path);
        return true;
    };
}

bool Application::ScriptUsesPad() const {
    for (const ScriptCommand& command : script) {
        if (command.kind == ScriptCommand::Kind::Pad) {
            return true;
        }
    }
    return false;
}

bool Application::LoadScript() {
    if (options.script.empty()) {
        return true;
    }
    const Files::ReadResult read = Files::Read(options.script, MaxScriptBytes);
    if (!read.ok) {
        Log::Error("Cannot read the script " + options.script + ": " +
                   (read.missing ? std::string("no such file") : read.error));
        exitStatus = ExitUsage;
        return false;
    }
    ScriptParser::Result parsed = ScriptParser::Parse(read.bytes);
    if (!parsed.Ok()) {
        for (const ScriptParser::Problem& problem : parsed.problems) {
            Log::Error(options.script + ":" + std::to_string(problem.line) + ": " + problem.message);
        }
        if (parsed.unlisted > 0) {
            Log::Error(options.script + ": " + std::to_string(parsed.unlisted) + " more problems not listed");
        }
        exitStatus = ExitUsage;
        return false;
    }
    script = std::move(parsed.commands);
    return true;
}

int Application::Run(const std::string& firstScene) {
    if (!Begin(firstScene)) {
        return exitStatus;
    }
    while (RunFrame()) {
    }
    return Finish();
}

bool Application::Begin(const std::string& firstScene) {
    if (!runtime) {
        exitStatus = exitStatus == ExitOk ? ExitFailed : exitStatus;
        return false;
    }
    if (!runtime->Scenes().IsRegistered(firstScene)) {
        Log::Error("No scene named " + firstScene + " is registered");
        exitStatus = ExitFailed;
        return false;
    }
    if (!options.script.empty()) {
        // Made now that the game has registered what scripts may ask of it.
        player = std::make_unique<ScriptPlayer>(std::move(script), input.Devices(), queries, options.script);
        player->SetVirtualGamepad(scriptedPad.get());
    }
    runtime->Scenes().LoadAsync(firstScene);
    return true;
}

int Application::Finish() {
    if (!WriteFinalScreenshot() && exitStatus == ExitOk) {
        exitStatus = ExitFailed;
    }
    if (!SaveRecording() && exitStatus == ExitOk) {
        exitStatus = ExitFailed;
    }
    return exitStatus;
}

bool Application::RunFrame() {
    if (options.frames && Time::FrameCount() >= *options.frames) {
        return false;
    }
    if (runtime->QuitRequested() || closeRequested) {
        return false;
    }
    if (QuitSignals::Received() != 0) {
        EndOnSignal(QuitSignals::Received());
        return false;
    }
    PumpEvents();
    if (closeRequested) {
        return false;
    }
    if (player && player->CurrentStatus() == ScriptPlayer::Status::Running) {
        const ScriptPlayer::Status status = player->Advance();
        if (status == ScriptPlayer::Status::Failed) {
            Log::Error(player->Failure());
            exitStatus = ExitFailed;
            return false;
        }
        // A finished script ends a headless run (unless it is to run a set number of frames);
        // in a window the person may go on playing, unless the script said quit.
        if (status == ScriptPlayer::Status::Finished && (player->QuitRequested() || (Headless() && !options.frames))) {
            return false;
        }
    }
    const double start = Seconds();
    runtime->RunFrame();
    if (render) {
        // A script that asked for a picture must not pass when there is none.
        const std::vector<std::string> failed = render->TakeFailedScreenshots();
        for (const std::string& path : failed) {
            Log::Error("screenshot " + path + ": the picture cannot be written");
        }
        if (!failed.empty()) {
            exitStatus = ExitFailed;
            return false;
        }
    }
    HandleWindowKeys();
    Pace(start);
    return true;
}

void Application::EndOnSignal(int signal) {
    Log::Info("Quit on signal " + std::to_string(signal));
    // A headless script cut short has not shown what it was to show: its caller must know.
    if (Headless() && player && player->CurrentStatus() == ScriptPlayer::Status::Running) {
        exitStatus = ExitSignalBase + signal;
    }
}

void Application::PumpEvents() {
    if (!pump) {
        return;
    }
    const int frame = Time::FrameCount();
    const SdlEventPump::Report report = pump->Poll([this, frame](const InputDeviceEvent& event) {
        // While a script presses or moves, the hand on the mouse would fight it. The script's
        // own pad's presses come this way too.
        const bool scripted = scriptedPad && event.IsPad() && event.pad == scriptedPad->Id();
        if (player && player->DrivesInput() && event.kind != InputDeviceEvent::Kind::FocusLost && !scripted) {
            return;
        }
        input.Devices().Queue(event);
        if (recorder) {
            recorder->Observe(event, frame);
        }
    });
    closeRequested = closeRequested || report.quit;
}

void Application::HandleWindowKeys() {
    if (Headless()) {
        return;
    }
    const Keyboard* keyboard = input.Devices().CurrentKeyboard();
    if (keyboard && (keyboard->WasPressedThisFrame(Key::F11) || keyboard->AltEnterPressedThisFrame())) {
        video->SetFullscreen(!video->IsFullscreen());
    }
}

void Application::Pace(double frameStart) {
    if (Headless()) {
        return;
    }
    if (video->IsMinimised()) {
        // Nothing is drawn; the game keeps its clock going slowly until it is shown again.
        SdlEventPump::WaitForEvent(MinimisedFrameSeconds);
        return;
    }
    // Vsync alone is not enough: frames the on-demand interval leaves undrawn are not held back
    // by it, and some displays (virtual ones, some drivers) do not honour it. So the loop holds
    // the target frame rate, 60 a second unless the game sets one, sleeping until the next frame
    // is due or an input event arrives, whichever comes first.
    const int rate = render->FrameRate();
    const double frame = 1.0 / (rate > 0 ? rate : DefaultFrameRate);
    const double wait = frame - (Seconds() - frameStart);
    if (wait > 0.0) {
        SdlEventPump::WaitForEvent(wait);
    }
}

bool Application::WriteFinalScreenshot() {
    if (options.screenshot.empty()) {
        return true;
    }
    // Drawn again as the last frame left the scene: also right when pacing skipped it.
    render->DrawFrame();
    const Image frame = render->ReadFrame();
    if (!frame.WritePng(options.screenshot)) {
        Log::Error("Cannot write the screenshot " + options.screenshot);
        return false;
    }
    Log::Info("Screenshot written to " + options.screenshot);
    return true;
}

bool Application::SaveRecording() {
    if (!recorder) {
        return true;
    }
    const Files::Outcome written = Files::WriteAtomic(options.record, recorder->Text(Time::FrameCount()));
    if (!written.ok) {
        Log::Error("Cannot write the recording " + options.record + ": " + written.error);
        return false;
    }
    Log::Info("Session recorded to " + options.record + "; replay it with: " + options.program + " --script " +
              ScriptParser::Quote(options.record) + " --seed " + std::to_string(*options.seed));
    return true;
}

std::string Application::RecordingHeader() const {
    std::string replay = options.program + " --script " + ScriptParser::Quote(options.record) + " --seed " +
                         std::to_string(*options.seed) + " --window " + std::to_string(options.windowWidth) + "x" +
                         std::to_string(options.windowHeight);
    if (!options.dataDir.empty()) {
        replay += " --data-dir " + ScriptParser::Quote(options.dataDir);
    }
    if (options.level) {
        replay += " --level " + std::to_string(*options.level);
    }
    if (options.demo) {
        replay += " --demo";
    }
    return "# A session recorded by hand, one frame every 1/60 s.\n"
           "# Replay it with the same seed and window size (add --headless to replay without one),\n"
           "# starting from the saved games it started from:\n"
           "#   " + replay + "\n";
}

} // namespace Engine
