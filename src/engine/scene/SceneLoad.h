#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/events/Event.h"

#include <string>

namespace Engine {

// The progress of one asynchronous scene load. Await it in a routine (co_await *load, or the
// shared pointer itself), poll IsDone, or listen to Completed.
class SceneLoad final : public AsyncOperation {
public:
    explicit SceneLoad(std::string sceneName) : sceneName(std::move(sceneName)) {}

    const std::string& SceneName() const { return sceneName; }
    bool IsDone() const override { return done; }
    float Progress() const override { return done ? 1.0f : 0.0f; }
    // False when the name was not registered (the active scene is then left as it was).
    bool Succeeded() const { return succeeded; }

    // Raised once, right after the new scene's objects are awake.
    Event<> Completed;

private:
    friend class SceneManager;

    std::string sceneName;
    bool done = false;
    bool succeeded = false;
};

} // namespace Engine
