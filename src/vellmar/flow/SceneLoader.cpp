/*
 * Loads scenes by name in a routine that first sits out the minimum start-up time, then records
 * the scene being left, waits for the splash if that is the boot scene, and only then starts the
 * asynchronous load.
 */
#include "vellmar/flow/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routines/Routines.h"
#include "engine/scene/SceneManager.h"
#include "vellmar/flow/LoadingScreen.h"
#include "vellmar/state/GameManager.h"

namespace Vellmar {

std::string SceneLoader::ResolveSceneName(const std::string& _scene) {
    // The comparison is exact, case included: "TitleScreen" and "Home" both become "Titlescreen",
    // and other names pass through unchanged.
    if (_scene == titleSceneInGame || _scene == homeScene) {
        return titleScene;
    }
    return _scene;
}

void SceneLoader::Awake() {
    current = this;
    Engine::DontDestroyOnLoad(GameObject());
}

void SceneLoader::OnDestroy() {
    if (current.Get() == this) {
        current.Reset();
    }
}

void SceneLoader::LoadScene(const std::string& _scene) { StartRoutine(LoadSceneAsync(_scene)); }

Engine::Routine SceneLoader::LoadSceneAsync(std::string _scene) {
    // With a minimum of 3 s and 1 s gone since startLoadingTime, this yields frames for 2 s more;
    // once the minimum has passed it does not wait.
    while (GameManager::minLoadingTime > Engine::Time::Now() - GameManager::startLoadingTime) {
        co_await Engine::NextFrame();
    }
    // Read before the load starts, so that it names the scene being left.
    GameManager::previousScene = GameManager::CurrentScene();
    if (GameManager::previousScene == initScene) {
        // The first scene must not appear before the maker's splash covers the switch.
        while (LoadingScreen::current && !LoadingScreen::current->isReady) {
            co_await Engine::NextFrame();
        }
    }
    const std::shared_ptr<Engine::SceneLoad> load = Engine::SceneManager::Current().LoadAsync(ResolveSceneName(_scene));
    while (!load->IsDone()) {
        co_await Engine::NextFrame();
    }
    Engine::Log::Dev("New scene is loaded!");
}

} // namespace Vellmar
