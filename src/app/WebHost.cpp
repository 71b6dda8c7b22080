#ifdef __EMSCRIPTEN__

#include "app/WebHost.h"

#include "app/WebLateFiles.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/speech/Announcer.h"
#include "vellmar/flow/SceneLoader.h"
#include "vellmar/state/ComfortSettings.h"
#include "vellmar/state/GameManager.h"

#include <emscripten.h>

// EM_ASM blocks name their arguments $0, $1, which pedantic mode warns about.
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

#include <utility>

namespace {

// How far the start has come; one step a frame.
enum class Step { Window, Content, Scene, Running };

// What the browser's loop needs between its calls; main has returned by then.
struct WebRun {
    std::unique_ptr<Engine::Application> app;
    WebHost::Starter starter;
    std::unique_ptr<Content::ContentRegistry> content;
    std::string firstScene;
    std::string lastError;
    std::string shownScene;
    Step step = Step::Window;
    // The first scene's frame is built but not drawn: building and drawing it in one go would
    // be the start's one long task; it is drawn from the next frame on.
    bool sceneDrawn = false;
};

// The one run of the page: it lasts until the page closes, long after main has returned.
WebRun& TheRun() {
    static WebRun run;
    return run;
}

void Report(int status, const std::string& error) {
    const std::string title = status == Engine::Application::ExitOk
                                  ? std::string("brenvik: ok")
                                  : "brenvik: error: " + (error.empty() ? "exit status " + std::to_string(status) : error);
    EM_ASM({ if (Module.brenvikEnded) { Module.brenvikEnded(UTF8ToString($0), $1); } }, title.c_str(), status);
}

// The page shows its install button on the title and keeps the screen on in a level.
void TellScreen(WebRun& run) {
    const std::string& scene = run.app->Scenes().ActiveSceneName();
    if (scene == run.shownScene) {
        return;
    }
    const bool first = run.shownScene.empty();
    run.shownScene = scene;
    const bool onTitle = scene == Vellmar::SceneLoader::titleScene;
    // A player who asked for offline play gets this build's files kept too.
    if (first && Vellmar::ComfortSettings::Current().keepOffline) {
        Engine::Platform::Backend().KeepOffline();
    }
    const bool inLevel = scene == Vellmar::GameManager::gameId;
    EM_ASM({ if (Module.brenvikScreen) { Module.brenvikScreen($0 !== 0, $1 !== 0); } }, onTitle, inLevel);
}

void Stop(WebRun& run, int status) {
    emscripten_cancel_main_loop();
    Report(status, run.lastError);
}

// The start's steps; false when the run cannot go on (it is then reported).
bool Starting(WebRun& run) {
    switch (run.step) {
    case Step::Window:
        if (!run.app->Start()) {
            Stop(run, run.app->ExitStatus());
            return false;
        }
        run.step = Step::Content;
        return true;
    case Step::Content:
        run.content = run.starter.content(*run.app);
        run.firstScene = run.starter.firstScene(*run.app);
        WebLateFiles::Register(run.content->Assets(), WebHost::DataRoot());
        run.step = Step::Scene;
        return true;
    case Step::Scene:
        // The saved games arrive from the browser's storage asynchronously.
        if (!EM_ASM_INT({ return Module.brenvikStorageReady ? 1 : 0; })) {
            return true;
        }
        if (!run.app->Begin(run.firstScene)) {
            Stop(run, run.app->ExitStatus());
            return false;
        }
        run.step = Step::Running;
        return true;
    case Step::Running:
        return true;
    }
    return true;
}

void Frame(void* argument) {
    WebRun& run = *static_cast<WebRun*>(argument);
    if (run.step != Step::Running) {
        const bool wasScene = run.step == Step::Scene;
        if (!Starting(run) || run.step != Step::Running || !wasScene) {
            return;
        }
    }
    WebLateFiles::Collect(run.content->Assets(), WebHost::DataRoot());
    Engine::RenderSystem& render = run.app->Render();
    const bool usual = render.rasteriseEveryFrame;
    render.rasteriseEveryFrame = usual && run.sceneDrawn;
    run.sceneDrawn = true;
    const bool goesOn = run.app->RunFrame();
    render.rasteriseEveryFrame = usual;
    if (goesOn) {
        TellScreen(run);
        return;
    }
    emscripten_cancel_main_loop();
    EM_ASM({ if (Module.brenvikScreen) { Module.brenvikScreen(false, false); } });
    const int status = run.app->Finish();
    Report(status, run.lastError);
}

// The page mirrors what the game says into its document, where the browser's screen reader
// reads it: the focus into a focusable element of the same role and name, the rest into a
// live region.
void MirrorAnnouncements(Engine::Announcer& announcer) {
    announcer.AddOutput([](const Engine::Announcer::Announcement& said) {
        const bool focus = said.kind == Engine::Announcer::Kind::Focus;
        const bool assertive = said.urgency == Engine::Announcer::Urgency::Assertive;
        EM_ASM({ if (Module.brenvikSaid) { Module.brenvikSaid(UTF8ToString($0), $1 !== 0, $2 !== 0, UTF8ToString($3), $4, UTF8ToString($5)); } },
               said.text.c_str(), focus, assertive, said.role.c_str(), said.value, said.language.c_str());
    });
}

void MountSaveFolder(const std::string& folder) {
    EM_ASM(
        {
            const folder = UTF8ToString($0);
            FS.mkdirTree(folder);
            FS.mount(IDBFS, {}, folder);
            Module.brenvikSaveFolder = folder;
            FS.syncfs(true, function(error) {
                if (error) {
                    console.error("brenvik: saved games could not be read back: " + error);
                }
                // Set even after a failed read, so the game starts without its old saves instead
                // of waiting forever.
                Module.brenvikStorageReady = true;
            });
        },
        folder.c_str());
}

} // namespace

// The page calls this when it learns that a screen reader is in use: the announcements are on
// for this run, whatever the setting says. Nothing is written: the page finds out again on
// every load, and the settings file keeps what the player chose.
extern "C" EMSCRIPTEN_KEEPALIVE void brenvik_screen_reader_found() {
    if (TheRun().app) {
        TheRun().app->Announcements().SetAssisted(true);
    }
}

std::string WebHost::DataRoot() { return "/data"; }

void WebHost::ReportEnd(int status, const std::string& error) {
    Report(status, error.empty() ? TheRun().lastError : error);
}

void WebHost::RouteLog() {
    Engine::Log::SetMuted(true);
    Engine::Log::SetSink([](Engine::Log::Level level, std::string_view view) {
        const std::string line(view);
        switch (level) {
        case Engine::Log::Level::Error:
            TheRun().lastError = line;
            EM_ASM({ console.error("brenvik: " + UTF8ToString($0)); }, line.c_str());
            return;
        case Engine::Log::Level::Warning:
            EM_ASM({ console.warn("brenvik: " + UTF8ToString($0)); }, line.c_str());
            return;
        case Engine::Log::Level::Info:
            EM_ASM({ console.log("brenvik: " + UTF8ToString($0)); }, line.c_str());
            return;
        }
    });
}

int WebHost::Run(std::unique_ptr<Engine::Application> app, Starter starter) {
    WebRun& run = TheRun();
    run.app = std::move(app);
    run.starter = std::move(starter);
    MirrorAnnouncements(run.app->Announcements());
    MountSaveFolder(Engine::Files::DataFolder());
    emscripten_set_main_loop_arg(Frame, &run, 0, 0);
    return Engine::Application::ExitOk;
}

#endif
