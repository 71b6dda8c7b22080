#pragma once

#include "engine/app/CommandLine.h"
#include "engine/app/ScriptCommand.h"
#include "engine/app/ScriptQueries.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/speech/Announcer.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class ScriptPlayer;
class ScriptRecorder;
class SdlEventPump;
class SdlSpeech;
class SdlVideo;
class SdlVirtualPad;

// The running program: owns the engine's services (window or offscreen frame, renderer,
// input, audio, the frame loop) and runs the loop until the window closes, a script quits,
// the frame limit is reached or SIGTERM or SIGINT asks it to end.
//
// In a window the loop runs on the real clock, paced by vsync or the target frame rate, waits
// for events instead of spinning on frames that draw nothing, and draws nothing while
// minimised. Headless, while a script plays and while recording it runs on the fixed 1/60 s
// step (so a script gives the same pictures in a window as headless, and a recording replays
// frame for frame); headless also as fast as the machine allows, without sound.
//
// The game registers its scenes on Scenes() between Start and Run. Scripts find buttons and
// texts of the UI by name; what only the game knows (its puzzle, its board) it answers through
// Queries().
class Application {
public:
    // Exit statuses of the program.
    static constexpr int ExitOk = 0;
    static constexpr int ExitFailed = 1;
    static constexpr int ExitUsage = 2;
    // Plus the signal's number (130 for SIGINT, 143 for SIGTERM), as a shell reports it.
    static constexpr int ExitSignalBase = 128;

    Application(CommandLine::Options options, std::string title);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Opens the window (or the offscreen frame), the sound device and the input, and reads the
    // script. False with the reason logged; ExitStatus() then says how the program ends.
    bool Start();
    // Opens the first scene and runs the loop; returns the program's exit status.
    int Run(const std::string& firstScene);
    int ExitStatus() const { return exitStatus; }

    // The loop in steps, for hosts that own the loop themselves (a browser calls back once a
    // frame): Begin opens the first scene (false: nothing to run), RunFrame runs one frame
    // (false: the run is over) and Finish ends the run and returns the exit status.
    bool Begin(const std::string& firstScene);
    bool RunFrame();
    int Finish();

    const CommandLine::Options& Options() const { return options; }
    bool Headless() const { return options.headless; }
    Runtime& GetRuntime() { return *runtime; }
    SceneManager& Scenes() { return runtime->Scenes(); }
    RenderSystem& Render() { return *render; }
    InputSystem& Input() { return input; }
    AudioSystem& Audio() { return audio; }
    FontLibrary& Fonts() { return fonts; }
    ScriptQueries& Queries() { return queries; }
    Announcer& Announcements() { return announcer; }

    // In a window, frames a second unless the game sets a target frame rate; a recording runs
    // at this rate too, so its fixed steps keep to real time.
    static constexpr int DefaultFrameRate = 60;
    static constexpr double MinimisedFrameSeconds = 0.05;

private:
    bool LoadScript();
    bool OpenVideo();
    void StartServices();
    void PumpEvents();
    bool ScriptUsesPad() const;
    void EndOnSignal(int signal);
    void HandleWindowKeys();
    void Pace(double frameStart);
    bool WriteFinalScreenshot();
    bool SaveRecording();
    std::string RecordingHeader() const;

    CommandLine::Options options;
    std::string title;
    int exitStatus = ExitOk;
    std::unique_ptr<SdlVideo> video;
    Announcer announcer;
    AudioSystem audio;
    InputSystem input;
    UI::CanvasSystem canvases;
    UI::EventSystem uiEvents;
    FontLibrary fonts;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<RenderSystem> render;
    std::unique_ptr<SdlEventPump> pump;
    std::unique_ptr<SdlVirtualPad> scriptedPad;
    std::shared_ptr<SdlSpeech> speech;
    ScriptQueries queries;
    std::vector<ScriptCommand> script;
    std::unique_ptr<ScriptPlayer> player;
    std::unique_ptr<ScriptRecorder> recorder;
    bool closeRequested = false;
    bool cursorInstalled = false;
};

} // namespace Engine
