#pragma once

namespace Engine {

// Anything that finishes on a later frame: scene loads, asset loads, tasks. Routines can
// co_await any AsyncOperation (see routines/Awaitables.h); the awaiting routine resumes in the
// routine step of the first later frame in which IsDone() is true.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    virtual bool IsDone() const = 0;
    // 0 to 1; by default 0 until done, then 1.
    virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

} // namespace Engine
