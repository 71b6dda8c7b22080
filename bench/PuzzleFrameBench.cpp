// One frame of the puzzle scene drawn headless at 1920x1080: a board of 19 tiles and one of
// 37, with the water, the scenery, the meta-ball pass and every pawn's look.

#include "brenvik/board/Board.h"
#include "brenvik/game/BrenvikMaster.h"
#include "brenvik/game/LevelLoader.h"
#include "brenvik/levelio/LevelJson.h"
#include "brenvik/rules/HexBoard.h"
#include "content/ContentRegistry.h"
#include "content/scene/BrenvikScene.h"
#include "engine/core/FixedStepClock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/TextResources.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/SdlVideo.h"
#include "vellmar/state/GameManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

// A hexagon of tiles round the origin: radius 2 has 19, radius 3 has 37. A dragonfly, an
// enemy, a nest, a lock, links and chains, so every look is drawn.
Brenvik::LevelData Board(int radius) {
    using Brenvik::PawnType;
    Brenvik::LevelData level;
    level.Finish = {-radius, 0};
    int n = 0;
    for (const Brenvik::GridCoord tile : Brenvik::HexBoard::Tiles(radius)) {
        const int x = tile.x;
        const int y = tile.y;
        const PawnType kinds[] = {PawnType::Normal, PawnType::Normal, PawnType::Lock, PawnType::Normal, PawnType::Link,
                                  PawnType::Normal, PawnType::Chain, PawnType::Normal};
        PawnType type = kinds[n++ % 8];
        if (x == radius && y == 0) {
            type = PawnType::Dragonfly;
        } else if (x == 0 && y == -radius) {
            type = PawnType::Enemy;
        } else if (x == 0 && y == radius) {
            type = PawnType::Nest;
        }
        level.Pawns.push_back({tile, type});
    }
    return level;
}

void PuzzleFrame(benchmark::State& state) {
    Engine::Log::SetMuted(true);
    Vellmar::GameManager::Reset();
    Vellmar::GameManager::level = 0;
    Vellmar::GameManager::difficulty = 4;
    Engine::TextResources::SetRoots({BRENVIK_DATA_DIR});
    Engine::InputSystem input;
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
    input.AttachTo(runtime);
    auto video = Engine::SdlVideo::Start({"bench", 1920, 1080, true, false, false});
    if (!video) {
        state.SkipWithError("no headless video");
        return;
    }
    Engine::RenderSystem render(runtime, video->Backend());
    Content::ContentRegistry content(runtime);
    content.RegisterScenes(runtime.Scenes());
    runtime.Scenes().LoadAsync(Content::BrenvikScene::Name());
    runtime.RunFrame();
    Brenvik::LevelLoader::Instance()->SetLevels({{"bench", Brenvik::LevelJson::Write(Board(static_cast<int>(state.range(0))))}});
    runtime.RunFrames(120);
    const Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance();
    if (master == nullptr || master->GetBoard()->Tiles().Empty()) {
        state.SkipWithError("the board was not built");
        return;
    }
    // A frame as the game runs it: updates, animation, particles, then every camera's pass.
    for (auto _ : state) {
        runtime.RunFrame();
    }
    state.counters["tiles"] = static_cast<double>(master->GetBoard()->Tiles().Size());
    runtime.Scenes().DestroyAll();
    Engine::Log::SetMuted(false);
}

} // namespace

BENCHMARK(PuzzleFrame)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
