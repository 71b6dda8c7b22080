#pragma once

// The puzzle scene on the headless engine: the fixed clock, an offscreen frame, the real
// templates and asset loading, and pointer events fed straight to the input manager, so a test
// can build a level, play it and look at the frame.

#include "brenvik/board/Board.h"
#include "brenvik/game/AssetLoader.h"
#include "brenvik/game/BrenvikMaster.h"
#include "brenvik/game/LevelLoader.h"
#include "brenvik/levelio/LevelJson.h"
#include "content/ContentRegistry.h"
#include "content/scene/BrenvikScene.h"
#include "engine/core/FixedStepClock.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Files.h"
#include "engine/platform/TextResources.h"
#include "engine/random/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/SdlVideo.h"
#include "vellmar/input/GlobalInputManager.h"
#include "vellmar/state/GameManager.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace PondTest {

class PondStage {
public:
    PondStage(int width = 960, int height = 540) {
        Vellmar::GameManager::Reset();
        Engine::Random::SetSeed(11);
        Engine::TextResources::SetRoots({BRENVIK_DATA_DIR});
        input.AttachTo(runtime);
        Engine::SdlVideo::Options options{"test", width, height, true, false, false};
        video = Engine::SdlVideo::Start(options);
        if (video) {
            render = std::make_unique<Engine::RenderSystem>(runtime, video->Backend());
            // As a headless run of the game: frames are built, and drawn only when looked at.
            render->rasteriseEveryFrame = false;
        }
        content = std::make_unique<Content::ContentRegistry>(runtime);
        content->RegisterScenes(runtime.Scenes());
    }

    ~PondStage() {
        runtime.Scenes().DestroyAll();
        content.reset();
    }

    PondStage(const PondStage&) = delete;
    PondStage& operator=(const PondStage&) = delete;

    bool HasVideo() const { return render != nullptr; }

    // Opens the scene at a level and runs until the board stands (or gives up after 5 s).
    bool Open(int level, std::optional<Brenvik::LevelData> replacement = std::nullopt) {
        Vellmar::GameManager::level = level;
        Vellmar::GameManager::difficulty = level / 12;
        runtime.Scenes().LoadAsync(Content::BrenvikScene::Name());
        runtime.RunFrame();
        if (replacement) {
            if (Brenvik::LevelLoader* loader = Brenvik::LevelLoader::Instance()) {
                std::vector<Brenvik::LevelLoader::LevelText> levels(static_cast<std::size_t>(level + 1));
                levels.back() = {"staged level", Brenvik::LevelJson::Write(*replacement)};
                loader->SetLevels(std::move(levels));
            }
        }
        for (int frame = 0; frame < 300 && !BoardStands(); ++frame) {
            runtime.RunFrame();
        }
        return BoardStands();
    }

    bool BoardStands() const {
        Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance();
        return master != nullptr && master->GetBoard() != nullptr && !master->GetBoard()->Tiles().Empty();
    }

    Brenvik::Board& Board() const { return *Brenvik::BrenvikMaster::Instance()->GetBoard(); }

    Engine::Vector2 ScreenOf(Brenvik::GridCoord c) const { return *Content::ContentRegistry::TileToScreen(c.x, c.y); }

    Vellmar::GlobalInputManager& Input() const { return *Vellmar::GlobalInputManager::Current(); }
    void Press(Engine::Vector2 at) { Input().PointerDownEvent.Invoke(at); }
    void Drag(Engine::Vector2 delta) { Input().PointerDeltaEvent.Invoke(delta); }
    void Release(Engine::Vector2 at) { Input().PointerUpEvent.Invoke(at); }
    void Tap(Brenvik::GridCoord c) {
        Press(ScreenOf(c));
        Release(ScreenOf(c));
    }

    // Presses beside the centre and drags round it (positive degrees clockwise on screen).
    void DragAround(Brenvik::GridCoord centre, float degrees, float radius = 90.0f) {
        auto at = [&](float a) {
            const float rad = -a * 0.017453292f;
            return ScreenOf(centre) + Engine::Vector2{radius * std::cos(rad), radius * std::sin(rad)};
        };
        Engine::Vector2 last = at(0.0f);
        Press(last);
        const float step = degrees > 0.0f ? 1.5f : -1.5f;
        for (float a = step; std::fabs(a) <= std::fabs(degrees); a += step) {
            const Engine::Vector2 next = at(a);
            Drag(next - last);
            last = next;
        }
    }

    void Frames(int count) { runtime.RunFrames(count); }

    Engine::Image Frame() {
        render->DrawFrame();
        return render->ReadFrame();
    }

    // Writes the frame when BRENVIK_CONTENT_SHOTS names a folder (for looking at the scene).
    void Keep(const Engine::Image& frame, const std::string& name) const {
        if (const char* folder = std::getenv("BRENVIK_CONTENT_SHOTS")) {
            frame.WritePng(std::string(folder) + "/" + name + ".png");
        }
    }

    Engine::InputSystem input;
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
    std::unique_ptr<Engine::SdlVideo> video;
    std::unique_ptr<Engine::RenderSystem> render;
    std::unique_ptr<Content::ContentRegistry> content;
};

} // namespace PondTest
