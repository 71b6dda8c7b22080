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

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

using Engine::Application;
using Options = Engine::CommandLine::Options;

// Levels are numbered by their global index: five difficulties of twelve.
constexpr int LevelCount = 60;

// The flags that end the program before anything starts: help, version, a level out of range.
std::optional<int> AnswerAtOnce(const Options& options) {
    if (options.help) {
        std::fputs(Engine::CommandLine::HelpText("brenvik").c_str(), stdout);
        return Application::ExitOk;
    }
    if (options.version) {
        std::printf("brenvik %s\n", BRENVIK_VERSION);
        return Application::ExitOk;
    }
    if (options.level && *options.level >= LevelCount) {
        std::fprintf(stderr, "brenvik: --level needs a level from 0 to %d, not %d\n", LevelCount - 1, *options.level);
        return Application::ExitUsage;
    }
    return std::nullopt;
}

void SetUpPlatform(const Options& options) {
    Engine::Platform::SetBackend(std::make_unique<Engine::SdlPlatform>("Vellmar", "Brenvik"));
    Engine::Platform::SetDevelopmentMode(options.dev);
    if (!options.dataDir.empty()) {
        Engine::Files::SetDataFolder(options.dataDir);
    }
#ifdef __EMSCRIPTEN__
    // The page preloads the data and the rendered audio into one folder.
    Engine::TextResources::SetRoots({WebHost::DataRoot()});
#else
    Engine::TextResources::SetRoots({BRENVIK_DATA_DIR, BRENVIK_BUILD_DATA_DIR});
#endif
}

// The game's scenes, the assets they load by key and the answers scripted input asks of them.
// The game starts at its boot scene, which reads the save file and opens the title screen, or
// the level that --level names through the usual story and loading screens.
std::unique_ptr<Content::ContentRegistry> RegisterContent(Application& app) {
    ShowcaseScene::Register(app.Scenes(), app.Fonts());
    std::unique_ptr<Content::ContentRegistry> content = Content::RegisterAll(app);
    Content::AudioContent::RegisterAssets(content->Assets());
    Content::FlowContent::RegisterAssets(content->Assets(), app.Fonts());
    Content::FlowContent::RegisterScenes(app.Scenes(), app.Fonts());
    Vellmar::AppVersion::applicationVersion = BRENVIK_VERSION;
    Vellmar::DynamicOptimisation::pacing = &app.Render().pacing;
    Vellmar::AndroidDisabler::graphicsDeviceName = app.Render().Backend().DeviceName();
    Vellmar::Init::StartAtLevel(app.Options().level);
    return content;
}

std::string FirstScene(const Application& app) {
    return app.Options().demo ? ShowcaseScene::Name : Content::FlowContent::FirstScene();
}

} // namespace

int main(int argc, char** argv) {
    const Engine::CommandLine::Result parsed = Engine::CommandLine::Parse(argc, argv);
    if (!parsed.ok) {
        std::fprintf(stderr, "brenvik: %s\nTry 'brenvik --help' for the options.\n", parsed.error.c_str());
        return Application::ExitUsage;
    }
    if (const std::optional<int> status = AnswerAtOnce(parsed.options)) {
        return *status;
    }
    SetUpPlatform(parsed.options);
    auto app = std::make_unique<Application>(parsed.options, "Brenvik");
    if (!app->Start()) {
        return app->ExitStatus();
    }
    // Kept until the run ends: it owns the templates the scenes are built from.
    std::unique_ptr<Content::ContentRegistry> content = RegisterContent(*app);
    std::string firstScene = FirstScene(*app);
#ifdef __EMSCRIPTEN__
    return WebHost::Run(std::move(app), std::move(content), std::move(firstScene));
#else
    return app->Run(firstScene);
#endif
}
