#pragma once

#include "engine/core/Handle.h"
#include "engine/routines/Task.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace Vellmar {

// Changes scenes by name for the whole run. It lives in the boot scene and is kept across
// loads, so a load started here outlives the scene that asked for it.
class SceneLoader : public Engine::Behaviour {
public:
    static constexpr const char* initScene = "Init";
    // The title scene's own name; "TitleScreen" (the in-game spelling) and "Home" (where a
    // loading time-out sends the player) open it too.
    static constexpr const char* titleScene = "Titlescreen";
    static constexpr const char* titleSceneInGame = "TitleScreen";
    static constexpr const char* homeScene = "Home";

    static inline Engine::Handle<SceneLoader> current;

    // The registered scene a requested name opens.
    static std::string ResolveSceneName(const std::string& _scene);

    void LoadScene(const std::string& _scene);
    // Holds the load back until the start-up time has passed and, leaving the boot scene,
    // until the splash screen is in; then replaces the open scene.
    Engine::Routine LoadSceneAsync(std::string _scene);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Vellmar
