#pragma once

#include "brenvik/rules/PawnType.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetReference.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace Engine {
class Template;
}

namespace Brenvik {

// Loads the puzzle scene's templates when the scene starts (the enemies and the decoration by
// the current difficulty) and hands them to the controller, under the loading watchdog; then
// lowers whichever cover is up. Everything it loaded stays loaded for the scene's life and is
// released when it is destroyed.
class AssetLoader : public Engine::Behaviour {
public:
    struct PawnTypes {
        PawnType Type = PawnType::Normal; // a label for whoever sets the list up
        Engine::AssetReference PawnAddressable;
    };

    struct DifficultyAssets {
        Engine::AssetReference EnemyModelPawn;
        Engine::AssetReference EnemyAnimatedPawn;
        std::vector<Engine::AssetReference> SceneObjects;
    };

    AssetLoader(Engine::AssetReference tile, std::vector<PawnTypes> pawns, std::vector<DifficultyAssets> difficulties,
                Engine::AssetReference metaBallCamera);

    bool HasLoaded() const { return _hasLoaded; }
    // True once the templates have been handed to the controller.
    bool HandedOver() const { return _handedOver; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    using TemplateHandle = Engine::AssetHandle<Engine::Template>;

    Engine::Routine LoadAssets();
    // Null (logged) when the load failed: the routine ends there and the watchdog reports it.
    static const Engine::Template* Loaded(const TemplateHandle& handle, const Engine::AssetReference& reference);
    static std::vector<const Engine::Template*> LoadedList(const TemplateHandle& handle);

    Engine::AssetReference _tileAddressable;
    std::vector<PawnTypes> _pawnAddressables;
    std::vector<DifficultyAssets> _difficultyAssets;
    Engine::AssetReference _metaBallCameraAddressable;
    TemplateHandle _tileAddressableHandle;
    TemplateHandle _pawnAddressablesHandle;
    TemplateHandle _enemyModelAddressableHandle;
    TemplateHandle _enemyAnimatedAddressableHandle;
    TemplateHandle _sceneObjectsHandle;
    TemplateHandle _metaBallCameraAddressableHandle;
    bool _hasLoaded = false;
    bool _handedOver = false;
};

} // namespace Brenvik
