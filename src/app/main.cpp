#include "app/GameData.h"
#include "app/GameHelp.h"
#include "app/ShowcaseScene.h"
#include "app/WebHost.h"
#include "content/ContentRegistry.h"
#include "content/audio/AudioContent.h"
#include "content/flow/FlowContent.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TextResources.h"
#include "engine/sdl/SdlPlatform.h"
#include "vellmar/flow/Init.h"
#include "vellmar/menus/AndroidDisabler.h"
#include "vellmar/menus/AppVersion.h"
#include "vellmar/menus/DynamicOptimisation.h"
#include "vellmar/state/PlayedPond.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

using Engine::Application;
using Options = Engine::CommandLine::Options;

// The level --puzzle or --daily names, or why there is none.
struct PondAsked {
    std::optional<Vellmar::PlayedPond> pond;
    std::string error;
};

PondAsked PondOf(const Options& options) {
    if (options.puzzle) {
        Vellmar::PlayedPond::Read read = Vellmar::PlayedPond::FromCode(*options.puzzle);
        if (!read.pond) {
            return {std::nullopt, "--puzzle cannot open '" + *options.puzzle + "': " + read.error};
        }
        return {std::move(read.pond), {}};
    }
    if (options.daily) {
        const std::optional<Brenvik::PondDate> date =
            options.daily->empty() ? Brenvik::PondDate::Today() : Brenvik::PondDate::Parse(*options.daily);
        if (!date) {
            return {std::nullopt, "--daily needs a real day as YYYY-MM-DD, not '" + *options.daily + "'"};
        }
        return {Vellmar::PlayedPond::Daily(*date), {}};
    }
    return {};
}

// The flags that end the program before anything starts: help, version, a level out of range,
// a code or day that names no level.
std::optional<int> AnswerAtOnce(const Options& options, const PondAsked& pond) {
    if (options.help) {
        std::fputs(GameHelp::Text().c_str(), stdout);
        return Application::ExitOk;
    }
    if (options.version) {
        std::printf("brenvik %s\n", BRENVIK_VERSION);
        return Application::ExitOk;
    }
    if (options.level && *options.level >= GameData::levelCount) {
        std::fprintf(stderr, "brenvik: --level needs a level from 0 to %d, not %d\n", GameData::levelCount - 1,
                     *options.level);
        return Application::ExitUsage;
    }
    if (!pond.error.empty()) {
        std::fprintf(stderr, "brenvik: %s\n", pond.error.c_str());
        return Application::ExitUsage;
    }
    return std::nullopt;
}

// The data folder is found before any window opens, so a game that cannot play says why and
// where it looked instead of showing an empty scene.
bool SetUpPlatform(const Options& options) {
    Engine::Platform::SetBackend(std::make_unique<Engine::SdlPlatform>("Vellmar", "Brenvik"));
    Engine::Platform::SetDevelopmentMode(options.dev);
#ifdef __EMSCRIPTEN__
    // The page preloads the data into one folder of the program's own file system.
    const std::string named = WebHost::DataRoot();
#else
    const char* variable = std::getenv(GameData::environmentVariable);
    const std::string named = variable != nullptr ? variable : "";
#endif
    const Engine::ResourceLocator::Result data = GameData::Locate(Engine::Platform::Backend().ExecutableFolder(), named);
    if (!data.ok) {
        Engine::Log::Error("cannot start: " + data.error);
        // Started from a menu nobody sees standard error; a scripted or headless run has a log.
        if (!options.headless && options.script.empty()) {
            Engine::Platform::Backend().ShowError("Brenvik cannot start", "Brenvik cannot start: " + data.error + ".");
        }
        return false;
    }
#ifdef __EMSCRIPTEN__
    // The page fetches the music when the game first asks for it; the sounds come at once.
    const std::vector<std::string> audio = {"audio/sounds/button.ogg"};
#else
    const std::vector<std::string> audio = GameData::Audio();
#endif
    if (const std::vector<std::string> silent = Engine::ResourceLocator::Missing(data.folder, audio); !silent.empty()) {
        Engine::Log::Warning("the data folder " + data.folder + " holds no rendered audio (" + silent.front() +
                             "); the game plays without it");
    }
    Engine::Log::Dev("data folder: " + data.folder);
    Engine::TextResources::SetRoots({data.folder});
    if (!options.dataDir.empty()) {
        Engine::Files::SetDataFolder(options.dataDir);
    }
    return true;
}

// The game's scenes, the assets they load by key and the answers scripted input asks of them.
// The game starts at its boot scene, which reads the save file and opens the title screen, or
// the level that --level names through the usual story and loading screens.
std::unique_ptr<Content::ContentRegistry> RegisterContent(Application& app, std::optional<Vellmar::PlayedPond> pond) {
    ShowcaseScene::Register(app.Scenes(), app.Fonts());
    std::unique_ptr<Content::ContentRegistry> content = Content::RegisterAll(app);
    Content::AudioContent::RegisterAssets(content->Assets());
    Content::FlowContent::RegisterAssets(content->Assets(), app.Fonts());
    Content::FlowContent::RegisterScenes(app.Scenes(), app.Fonts());
    Vellmar::AppVersion::applicationVersion = BRENVIK_VERSION;
    Vellmar::DynamicOptimisation::pacing = &app.Render().pacing;
    Vellmar::AndroidDisabler::graphicsDeviceName = app.Render().Backend().DeviceName();
    Vellmar::Init::StartAtLevel(app.Options().level);
    Vellmar::Init::StartAtPond(std::move(pond));
    return content;
}

// A run that ends before the game loop starts; in a browser the page's title tells how, as it
// does for every other end.
int Ended(int status, [[maybe_unused]] const std::string& error = {}) {
#ifdef __EMSCRIPTEN__
    WebHost::ReportEnd(status, error);
#endif
    return status;
}

std::string FirstScene(const Application& app) {
    return app.Options().demo ? ShowcaseScene::Name : Content::FlowContent::FirstScene();
}

} // namespace

int main(int argc, char** argv) {
    Engine::Log::SetProgramName(GameHelp::program);
#ifdef __EMSCRIPTEN__
    WebHost::RouteLog();
#endif
    Engine::CommandLine::Result parsed = Engine::CommandLine::Parse(argc, argv);
    parsed.options.program = GameHelp::program;
    if (!parsed.ok) {
        std::fprintf(stderr, "brenvik: %s\nTry 'brenvik --help' for the options.\n", parsed.error.c_str());
        return Ended(Application::ExitUsage, parsed.error);
    }
    PondAsked pond = PondOf(parsed.options);
#ifdef __EMSCRIPTEN__
    // A page opened from a damaged link still plays: the title says the link holds no level.
    if (!pond.error.empty()) {
        Engine::Log::Warning(pond.error);
        pond.error.clear();
        Vellmar::Init::TellLinkRefused(parsed.options.puzzle ? "Code refused" : "Day refused");
    }
#endif
    if (const std::optional<int> status = AnswerAtOnce(parsed.options, pond)) {
        const std::string why = !pond.error.empty() ? pond.error : "--level is out of range";
        return Ended(*status, *status == Application::ExitOk ? "" : why);
    }
    if (!SetUpPlatform(parsed.options)) {
        return Ended(Application::ExitFailed);
    }
    auto app = std::make_unique<Application>(parsed.options, "Brenvik");
#ifdef __EMSCRIPTEN__
    // The pond asked for is kept with the start, which builds the content a frame later.
    auto content = [asked = std::move(pond.pond)](Application& started) { return RegisterContent(started, asked); };
    return WebHost::Run(std::move(app), {content, FirstScene});
#else
    if (!app->Start()) {
        return Ended(app->ExitStatus());
    }
    // Kept until the run ends: it owns the templates the scenes are built from.
    std::unique_ptr<Content::ContentRegistry> content = RegisterContent(*app, std::move(pond.pond));
    return app->Run(FirstScene(*app));
#endif
}
