/*
 * Keeps started coroutines in a list and resumes each when its wait is over. Resume marks a
 * routine as the running one and continues its leaf; an awaitable reached in there calls Suspend,
 * which stores the new leaf, wait and frame in that routine. Back in Resume, a routine that
 * returned or was asked to stop goes to Finish, which destroys the coroutine. Finished entries
 * stay in the list until Prune, and the loops walk copies of it because a resumed routine may
 * start or stop others.
 */
#include "engine/routines/RoutineScheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routines/RoutineState.h"

#include <exception>
#include <string>
#include <utility>

namespace Engine {

namespace {

// Forgives the rounding of summed frame steps, so 30 steps of 1/60 s reach 0.5 s.
constexpr double TimeTolerance = 1e-6;

// The routine whose coroutine is on the stack right now (the innermost, when one starts another).
RoutineState* running = nullptr;

} // namespace

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Routine routine, const Object* owner) {
    CoroutineHandle<Detail::TaskPromise<void>> handle = routine.Release();
    if (!handle) {
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->scheduler = this;
    state->root = handle;
    state->leaf = handle;
    state->owner = owner;
    if (owner != nullptr) {
        state->ownerToken = owner->LifeToken();
    }
    // Listed before its first run, so a StopAll or StopEverything made from inside that run
    // already finds it.
    routines.push_back(state);
    Resume(*state);
    return RoutineHandle(state);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    const std::shared_ptr<RoutineState> state = handle.state.lock();
    if (state == nullptr || state->finished) {
        return;
    }
    // A coroutine that is on the stack cannot be destroyed, so the request is only noted here and
    // Resume acts on it once control returns.
    if (state->running) {
        state->stopRequested = true;
        return;
    }
    Finish(*state);
}

void RoutineScheduler::StopAll(const Object* owner) {
    const std::vector<std::shared_ptr<RoutineState>> snapshot = routines;
    for (const std::shared_ptr<RoutineState>& state : snapshot) {
        if (state->owner == owner && owner != nullptr) {
            Stop(RoutineHandle(state));
        }
    }
}

void RoutineScheduler::StopEverything() {
    const std::vector<std::shared_ptr<RoutineState>> snapshot = routines;
    for (const std::shared_ptr<RoutineState>& state : snapshot) {
        Stop(RoutineHandle(state));
    }
    Prune();
}

void RoutineScheduler::ResumeFrameWaits() {
    const std::vector<std::shared_ptr<RoutineState>> snapshot = routines;
    for (const std::shared_ptr<RoutineState>& state : snapshot) {
        if (state->finished || state->running || !state->leaf) {
            continue;
        }
        // The owner may be gone by now, so its address is never followed; the expired token is
        // what tells.
        if (state->owner != nullptr && state->ownerToken.expired()) {
            Finish(*state);
            continue;
        }
        if (IsReady(*state)) {
            Resume(*state);
        }
    }
    Prune();
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    const std::vector<std::shared_ptr<RoutineState>> snapshot = routines;
    for (const std::shared_ptr<RoutineState>& state : snapshot) {
        // The frame number is not compared here, so a wait made earlier in this frame ends in it.
        // A routine that waits again inside this loop is not visited twice and goes on in the next
        // frame.
        if (state->finished || state->running || !state->leaf ||
            state->wait.kind != RoutineWait::Kind::EndOfFrame) {
            continue;
        }
        if (state->owner != nullptr && state->ownerToken.expired()) {
            Finish(*state);
            continue;
        }
        Resume(*state);
    }
    Prune();
}

std::size_t RoutineScheduler::RunningCount() const {
    std::size_t count = 0;
    for (const std::shared_ptr<RoutineState>& state : routines) {
        count += state->finished ? 0 : 1;
    }
    return count;
}

void RoutineScheduler::Suspend(CoroutineHandle<> leaf, RoutineWait wait) {
    if (running == nullptr) {
        Log::Error("A routine wait was awaited outside a started routine; it never resumes");
        return;
    }
    running->leaf = leaf;
    running->wait = std::move(wait);
    running->suspendedFrame = Time::FrameCount();
}

void RoutineScheduler::Resume(RoutineState& state) {
    // Starting a routine from inside another nests these calls; restoring the outer one afterwards
    // lets its next wait be stored in its own state.
    RoutineState* const outer = running;
    running = &state;
    state.running = true;
    // Not const: the web toolchain's coroutine handle resumes only through a mutable one.
    CoroutineHandle<> leaf = std::exchange(state.leaf, {});
    leaf.resume();
    state.running = false;
    running = outer;

    // The resumed leaf may be a nested task whose frame is already destroyed, so completion is
    // read from the root.
    if (state.root.done()) {
        if (const std::exception_ptr error = state.root.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& exception) {
                Log::Error(std::string("A routine ended with an exception: ") + exception.what());
            } catch (...) {
                Log::Error("A routine ended with an exception");
            }
        }
        Finish(state);
        return;
    }
    if (state.stopRequested) {
        Finish(state);
        return;
    }
    if (!state.leaf) {
        // Suspended on something that is not one of ours: treat it as one frame.
        state.leaf = leaf;
        state.wait = RoutineWait{};
        state.suspendedFrame = Time::FrameCount();
    }
}

void RoutineScheduler::Finish(RoutineState& state) {
    // Set before the destroy below, which runs the destructors of the routine's locals: if one of
    // them stops this same routine, Stop sees it finished and returns instead of destroying it
    // twice.
    state.finished = true;
    state.leaf = {};
    state.wait = RoutineWait{};
    if (state.root) {
        auto root = std::exchange(state.root, {});
        root.destroy();
    }
}

bool RoutineScheduler::IsReady(const RoutineState& state) const {
    // A routine suspended in frame 10 is not ready in frame 10 and is first tested in frame 11.
    if (Time::FrameCount() <= state.suspendedFrame) {
        return false;
    }
    switch (state.wait.kind) {
    case RoutineWait::Kind::NextFrame:
        return true;
    case RoutineWait::Kind::Seconds:
        return Time::Now() + TimeTolerance >= state.wait.until;
    case RoutineWait::Kind::Condition:
        // An empty condition counts as met, since calling an empty std::function throws.
        return !state.wait.condition || state.wait.condition();
    case RoutineWait::Kind::EndOfFrame:
        return false;
    }
    return false;
}

void RoutineScheduler::Prune() {
    std::erase_if(routines, [](const std::shared_ptr<RoutineState>& state) { return state->finished; });
}

} // namespace Engine
