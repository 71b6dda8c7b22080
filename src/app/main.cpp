#include "app/PlaceholderScene.h"
#include "app/ShowcaseScene.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TextResources.h"
#include "engine/sdl/SdlPlatform.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

using Engine::Application;
using Options = Engine::CommandLine::Options;

// Levels are numbered by their global index: five difficulties of twelve.
constexpr int LevelCount = 60;
constexpr const char* BootScene = "Init";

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
    Engine::TextResources::SetRoots({BRENVIK_DATA_DIR, BRENVIK_BUILD_DATA_DIR});
}

// The game's content registers its scenes here too; the game starts at its boot scene once
// there is one, and on the placeholder until then.
std::string RegisterScenes(Application& app) {
    ShowcaseScene::Register(app.Scenes(), app.Fonts());
    PlaceholderScene::Register(app.Scenes(), app.Fonts());
    const Options& options = app.Options();
    if (options.demo) {
        return ShowcaseScene::Name;
    }
    if (app.Scenes().IsRegistered(BootScene)) {
        return BootScene;
    }
    if (options.level) {
        Engine::Log::Warning("--level " + std::to_string(*options.level) +
                             ": the puzzle scene is not part of this build yet; opening the first scene");
    }
    return PlaceholderScene::Name;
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
    Application app(parsed.options, "Brenvik");
    if (!app.Start()) {
        return app.ExitStatus();
    }
    const std::string firstScene = RegisterScenes(app);
    return app.Run(firstScene);
}
