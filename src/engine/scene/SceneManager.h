#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoad.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// The scenes of the current runtime: the registry of scene builders by name, the active scene,
// the scene of objects kept across loads, and the queue of asynchronous loads.
//
// A load requested in frame N is applied at the start of frame N + 1 (after the clock ticks,
// before the input hook): every object of the active scene is destroyed at once (OnDisable,
// OnDestroy, memory), objects kept with DontDestroyOnLoad stay, the new scene becomes active,
// its builder runs, its objects wake (Awake, OnEnable), the load reads done and Completed is
// raised. The new objects Start and Update in that same frame; routines awaiting the load
// resume in its routine step. Several loads requested in one frame are applied in order.
class SceneManager {
public:
    using Builder = std::function<void()>;

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The current runtime's scene manager.
    static SceneManager& Current();

    // The builder creates the scene's root objects with GameObject::Create. Registering a name
    // again replaces its builder.
    void Register(std::string name, Builder builder);
    bool IsRegistered(const std::string& name) const;

    // Single mode only. An unregistered name logs an error and yields a load that completes,
    // unsucceeded, on the next frame without touching the active scene.
    std::shared_ptr<SceneLoad> LoadAsync(std::string name);

    // "" until the first load.
    const std::string& ActiveSceneName() const;
    Scene& ActiveScene() { return *active; }
    Scene& KeptScene() { return *kept; }

    // Called by the runtime at the start of a frame.
    void ApplyPendingLoads();
    // Called by the runtime on tear-down: every object of every scene is destroyed.
    void DestroyAll();

private:
    void Apply(SceneLoad& load);

    std::map<std::string, Builder> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> kept;
    std::vector<std::shared_ptr<SceneLoad>> pending;
};

} // namespace Engine
