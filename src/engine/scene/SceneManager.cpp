/*
 * Queues scene loads and carries them out later in order, replacing the active scene while the
 * kept one stays. LoadAsync only appends to pending; ApplyPendingLoads takes the queue and hands
 * each entry to Apply, which destroys, builds, wakes and reports. Current reaches the instance
 * through the running Runtime.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Lifecycle.h"

#include <stdexcept>
#include <utility>

namespace Engine {

SceneManager::SceneManager()
    : active(std::make_unique<Scene>("", true)), kept(std::make_unique<Scene>("DontDestroyOnLoad", true)) {}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Current() {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) {
        throw std::logic_error("SceneManager::Current needs a running Runtime");
    }
    return runtime->Scenes();
}

void SceneManager::Register(std::string name, Builder builder) { builders[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) const { return builders.count(name) != 0; }

std::shared_ptr<SceneLoad> SceneManager::LoadAsync(std::string name) {
    auto load = std::make_shared<SceneLoad>(std::move(name));
    // This check only logs; Apply looks the name up again, so registering it before then still
    // lets the load succeed.
    if (!IsRegistered(load->SceneName())) {
        Log::Error("Scene \"" + load->SceneName() + "\" is not registered");
    }
    pending.push_back(load);
    return load;
}

const std::string& SceneManager::ActiveSceneName() const { return active->Name(); }

void SceneManager::ApplyPendingLoads() {
    // Loads requested by the builders or hooks of this round wait for the next frame.
    const std::vector<std::shared_ptr<SceneLoad>> due = std::exchange(pending, {});
    for (const std::shared_ptr<SceneLoad>& load : due) {
        Apply(*load);
    }
}

void SceneManager::Apply(SceneLoad& load) {
    const auto found = builders.find(load.SceneName());
    if (found != builders.end()) {
        Lifecycle::DestroySceneObjects(*active);
        // Replaced before the builder runs, since GameObject::Create puts new roots into the
        // active scene.
        active = std::make_unique<Scene>(load.SceneName(), true);
        const Builder builder = found->second; // the builder may register scenes
        Lifecycle::BeginBuild();
        builder();
        Lifecycle::EndBuild();
        load.succeeded = true;
    }
    // Also reached for an unknown name, with succeeded still false. done is set before Completed
    // so that listeners see a finished load.
    load.done = true;
    load.Completed.Invoke();
}

void SceneManager::DestroyAll() {
    pending.clear();
    Lifecycle::DestroySceneObjects(*active);
    Lifecycle::DestroySceneObjects(*kept);
}

} // namespace Engine
