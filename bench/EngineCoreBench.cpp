/*
 * Measures the engine's per-frame costs without a window: behaviour updates, suspended routines,
 * event dispatch, and object creation with destruction. The frame cases fill a runtime first and
 * then time only RunFrame, so their population stays constant while the clock runs. Objects are
 * created through static calls that take no runtime, which is why a Runtime is declared before
 * them.
 */
#include "engine/core/Runtime.h"
#include "engine/events/Event.h"
#include "engine/routines/Routines.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace Engine;

class Spinner : public Behaviour {
protected:
    void Update() override { Transform().Rotate(Vector3::Up(), 1.0f); }
};

// Has no Update of its own, so the routine case measures resuming rather than behaviour work.
class Waiter : public Behaviour {};

Routine Forever() {
    // Never finishes, so every started routine is still waiting on the next frame however many
    // iterations run.
    for (;;) {
        co_await NextFrame();
    }
}

// A board's worth and more of per-frame behaviours.
void FrameWithBehaviours(benchmark::State& state) {
    Runtime runtime;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject::Create("spinner").AddComponent<Spinner>();
    }
    for (auto _ : state) {
        runtime.RunFrame();
    }
    // Counts one item per behaviour per frame: 1000 spinners over 50 frames are 50000 items, which
    // makes the rates for both sizes comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithBehaviours)->Arg(100)->Arg(1000);

void FrameWithRoutines(benchmark::State& state) {
    Runtime runtime;
    Waiter& host = GameObject::Create("host").AddComponent<Waiter>();
    for (int i = 0; i < state.range(0); ++i) {
        host.StartRoutine(Forever());
    }
    for (auto _ : state) {
        runtime.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithRoutines)->Arg(100)->Arg(1000);

void EventInvoke(benchmark::State& state) {
    Event<int> event;
    std::vector<Subscription> subscriptions;
    int sum = 0;
    for (int i = 0; i < state.range(0); ++i) {
        // The subscriptions are kept in a vector that outlives the timed loop, and the listeners
        // capture sum by reference, so sum must outlive the invocations too.
        subscriptions.push_back(event.AddListener([&sum](int value) { sum += value; }));
    }
    for (auto _ : state) {
        event.Invoke(1);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(EventInvoke)->Arg(1)->Arg(10);

void InstantiateAndDestroy(benchmark::State& state) {
    Runtime runtime;
    for (auto _ : state) {
        GameObject& object = GameObject::Create("pawn");
        GameObject::Create("model", &object.Transform()).AddComponent<Spinner>();
        Destroy(object);
        // A frame follows each Destroy inside the timed loop, so the cost includes what the
        // runtime does with the destroyed pair in that frame.
        runtime.RunFrame();
    }
}
BENCHMARK(InstantiateAndDestroy);

} // namespace
