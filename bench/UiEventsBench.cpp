// What the UI costs per frame on a busy menu: a level select of 60 buttons with labels and
// badges under groups, walked for drawing and for a pointer hit.
#include "engine/core/FixedStepClock.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Members are constructed in declaration order before the constructor body runs, so the canvas
// system and the runtime both exist when the first object is created. Destruction goes the other
// way: the runtime first, then the canvas system.
struct Menu {
    Menu() {
        canvases.SetScreenSize({1920, 1080});
        Engine::UI::Canvas& canvas = Engine::UI::Canvas::Create("Canvas");
        canvas.GameObject().AddComponent<Engine::UI::CanvasScaler>();
        for (int page = 0; page < 5; ++page) {
            Engine::UI::RectTransform& panel = Engine::UI::RectTransform::Create("Page", &canvas.Transform());
            panel.Stretch(40, 40, 40, 40);
            // Of the five stacked pages just the last one, page 4, keeps blocksRaycasts on, so a
            // pointer hit has four groups to pass over.
            panel.GameObject().AddComponent<Engine::UI::CanvasGroup>().blocksRaycasts = page == 4;
            for (int i = 0; i < 12; ++i) {
                Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Create("Level", panel);
                // Six columns 250 apart and two rows 300 apart: i = 7 gives column 1, row 1, so
                // the offset is (350, 500).
                rect.Pin({0, 0}, {100.0f + 250.0f * static_cast<float>(i % 6), 200.0f + 300.0f * static_cast<float>(i / 6)},
                         {200, 200});
                rect.GameObject().AddComponent<Engine::UI::Image>().cornerRadius = 24;
                rect.GameObject().AddComponent<Engine::UI::Button>();
                for (int star = 0; star < 3; ++star) {
                    Engine::UI::RectTransform& badge = Engine::UI::RectTransform::Create("Star", rect);
                    badge.Pin({0, 0}, {20.0f + 60.0f * static_cast<float>(star), 10}, {40, 40});
                    badge.GameObject().AddComponent<Engine::UI::Image>();
                }
            }
        }
    }

    Engine::UI::CanvasSystem canvases;
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
};

void CollectForDrawing(benchmark::State& state) {
    Menu menu;
    std::vector<Engine::UI::CanvasItem> items;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so later frames measure the walk and not repeated
        // allocation.
        items.clear();
        for (const Engine::UI::Canvas* canvas : Engine::UI::Canvas::RootCanvases()) {
            canvas->Collect(items);
        }
        benchmark::DoNotOptimize(items.data());
    }
    // The list still holds the last frame's items here, because the clear comes at the start of a
    // pass.
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(CollectForDrawing);

void PointerHit(benchmark::State& state) {
    Menu menu;
    for (auto _ : state) {
        // The result goes to DoNotOptimize, or the compiler could drop a hit test whose answer is
        // unused.
        benchmark::DoNotOptimize(Engine::UI::EventSystem::Raycast({700, 450}));
    }
}
BENCHMARK(PointerHit);

} // namespace
