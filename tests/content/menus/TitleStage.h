/*
 * Sets up a complete game for one test, steps it frame by frame and cleans up afterwards. The
 * constructor first puts the process-wide settings into a known state, then connects the systems
 * to one Runtime and registers the scenes. Boot must come before the first Play, and later Play
 * calls continue from where the game stands. The destructor undoes the global settings, so two
 * stages must not be alive at once.
 */
#pragma once

// The whole game on the headless engine with the fixed clock: the boot scene, the title scene
// as the game builds it, the puzzle scene with its display, the real assets and fonts, a fresh
// data folder, and scripted input played through the same player the program uses.

#include "content/ContentRegistry.h"
#include "content/audio/AudioContent.h"
#include "content/flow/FlowContent.h"
#include "engine/app/ScriptParser.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/app/ScriptQueries.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FixedStepClock.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TempFolder.h"
#include "engine/platform/TextResources.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiQueries.h"
#include "vellmar/flow/Init.h"
#include "vellmar/localisation/Translations.h"
#include "vellmar/state/GameManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace TitleTest {

class TitleStage {
public:
    explicit TitleStage(Engine::Vector2 screen = {1280.0f, 720.0f}) {
        // Saves go into this stage's own temporary folder, so a test starts without any and leaves
        // the player's files alone.
        Engine::Files::SetDataFolder(folder.Path());
        Engine::Platform::SetDeviceLanguageOverride(Engine::SystemLanguage::English);
        Engine::TextResources::SetRoots({BRENVIK_DATA_DIR, BRENVIK_BUILD_DATA_DIR});
        // A fixed seed makes random choices repeat from run to run.
        Engine::Random::SetSeed(5);
        Vellmar::GameManager::Reset();
        Vellmar::GameManager::applyStoredVolumes = {};
        Vellmar::Translations::Reset();
        // No start level is given, so booting leads to the title scene rather than straight into a
        // puzzle.
        Vellmar::Init::StartAtLevel(std::nullopt);
        canvases.SetScreenSize(screen);
        audio.AttachTo(runtime);
        input.AttachTo(runtime);
        events.AttachTo(input);
        content = std::make_unique<Content::ContentRegistry>(runtime);
        content->RegisterScenes(runtime.Scenes(), &fonts);
        Content::FlowContent::RegisterAssets(content->Assets(), fonts);
        Content::FlowContent::RegisterScenes(runtime.Scenes(), fonts);
        Content::AudioContent::RegisterAssets(content->Assets());
        Engine::UI::UiQueries::Install(queries);
        Content::ContentRegistry::AnswerScripts(queries);
        // The lambda keeps a pointer to this stage, so a copied stage would answer for the
        // original.
        queries.activeScene = [this] { return runtime.Scenes().ActiveSceneName(); };
    }

    ~TitleStage() {
        // Scene objects go first, while the content and systems they use still exist. The content
        // follows, and the global state is reset last.
        runtime.Scenes().DestroyAll();
        content.reset();
        Vellmar::GameManager::Reset();
        Vellmar::Translations::Reset();
        Engine::TextResources::SetRoots({});
        Engine::Platform::SetDeviceLanguageOverride(std::nullopt);
        Engine::Files::SetDataFolder("");
    }

    TitleStage(const TitleStage&) = delete;
    TitleStage& operator=(const TitleStage&) = delete;

    void Boot() {
        runtime.Scenes().LoadAsync(Content::FlowContent::FirstScene());
        // One frame only gets the loading under way, so scripts begin by expecting the title
        // scene.
        runtime.RunFrame();
    }

    // Plays the script to its end; the failure message when it does not get there.
    std::string Play(const std::string& script, double limitSeconds = 120.0) {
        const Engine::ScriptParser::Result parsed = Engine::ScriptParser::Parse(script);
        if (!parsed.Ok()) {
            return "the script does not parse";
        }
        Engine::ScriptPlayer player(parsed.commands, input.Devices(), queries, "scenario");
        // Time is counted in frames at 60 per second: the default 120 seconds allow 7200 frames.
        const int frameLimit = static_cast<int>(limitSeconds * 60.0);
        for (int frame = 0; frame < frameLimit; ++frame) {
            // The player acts before the frame runs, so its input is there for that frame to
            // handle. Finishing or failing ends the loop without another frame.
            if (player.Advance() != Engine::ScriptPlayer::Status::Running) {
                break;
            }
            runtime.RunFrame();
        }
        switch (player.CurrentStatus()) {
        case Engine::ScriptPlayer::Status::Finished:
            return "";
        case Engine::ScriptPlayer::Status::Failed:
            return player.Failure();
        case Engine::ScriptPlayer::Status::Running:
            // Still running here means the frame limit was used up, and the script line tells
            // where it got stuck.
            return "still running at line " + std::to_string(player.CurrentLine());
        }
        return "";
    }

    std::string ActiveScene() { return runtime.Scenes().ActiveSceneName(); }

    // Members are destroyed in reverse order, so the folder declared first outlives everything
    // that may still use its files.
    TestSupport::TempFolder folder;
    TestSupport::LogCapture log;
    Engine::UI::CanvasSystem canvases;
    Engine::AudioSystem audio;
    Engine::InputSystem input;
    Engine::UI::EventSystem events;
    // Declared after the systems attached to it, so it is destroyed before them. The fixed clock
    // makes game time depend on the number of frames, not on the machine's speed.
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
    Engine::FontLibrary fonts;
    // Held by pointer because it is created midway through the constructor and released early in
    // the destructor, while the runtime still exists.
    std::unique_ptr<Content::ContentRegistry> content;
    Engine::ScriptQueries queries;
};

} // namespace TitleTest
