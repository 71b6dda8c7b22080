/*
 * Loads the scene's templates in one routine and hands them to the controller, which builds the
 * board from them. The tile, both enemy templates and the camera are checked as they arrive, and a
 * failure of one ends the routine before the hand-over, with the timeout not stopped and the cover
 * not lowered here. The handles are members because the controller receives plain pointers to what
 * they hold; OnDestroy releases them.
 */
#include "brenvik/game/AssetLoader.h"

#include "brenvik/game/BrenvikMaster.h"
#include "brenvik/presentation/GameSessionLink.h"
#include "brenvik/presentation/SceneCoverLink.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"

namespace Brenvik {

AssetLoader::AssetLoader(Engine::AssetReference tile, std::vector<PawnTypes> pawns,
                         std::vector<DifficultyAssets> difficulties, Engine::AssetReference metaBallCamera)
    : _tileAddressable(std::move(tile)),
      _pawnAddressables(std::move(pawns)),
      _difficultyAssets(std::move(difficulties)),
      _metaBallCameraAddressable(std::move(metaBallCamera)) {}

void AssetLoader::Start() { StartRoutine(LoadAssets()); }

// The pointer returned is borrowed from the handle, so it may be used only while that handle is
// still held.
const Engine::Template* AssetLoader::Loaded(const TemplateHandle& handle, const Engine::AssetReference& reference) {
    const Engine::Template* loaded = handle.Result().get();
    if (loaded == nullptr) {
        Engine::Log::Error("AssetLoader: \"" + reference.key + "\" did not load: " + handle.Error());
    }
    return loaded;
}

std::vector<const Engine::Template*> AssetLoader::LoadedList(const TemplateHandle& handle) {
    std::vector<const Engine::Template*> loaded;
    for (const auto& original : handle.Results()) {
        loaded.push_back(original.get());
    }
    return loaded;
}

Engine::Routine AssetLoader::LoadAssets() {
    // Started ahead of the first check, so each early exit below happens with the timeout already
    // begun.
    SceneCoverLink::StartTimeout();
    Engine::AssetRegistry* registry = Engine::AssetRegistry::Current();
    if (registry == nullptr) {
        Engine::Log::Error("AssetLoader: no asset registry");
        co_return;
    }
    _tileAddressableHandle = registry->LoadAssetAsync<Engine::Template>(_tileAddressable);
    co_await _tileAddressableHandle;
    const Engine::Template* tile = Loaded(_tileAddressableHandle, _tileAddressable);
    if (tile == nullptr) {
        co_return;
    }

    // The pawns load alongside the difficulty's assets.
    std::vector<Engine::AssetReference> pawnKeys;
    for (const PawnTypes& pawn : _pawnAddressables) {
        pawnKeys.push_back(pawn.PawnAddressable);
    }
    // Only requested here; the wait comes after the other loads, so the pawns use that time too.
    _pawnAddressablesHandle = registry->LoadAssetsAsync<Engine::Template>(pawnKeys);

    const int d = static_cast<int>(GameSessionLink::DifficultyNow());
    // The difficulty's number is the index into the list, so the list must follow the enum's
    // order. With three entries 0 to 2 pass; the test comes before the cast, which would turn a
    // negative number into a huge index.
    if (d < 0 || d >= static_cast<int>(_difficultyAssets.size())) {
        Engine::Log::Error("AssetLoader: no assets for difficulty " + std::to_string(d));
        co_return;
    }
    const DifficultyAssets& assets = _difficultyAssets[static_cast<std::size_t>(d)];
    _enemyModelAddressableHandle = registry->LoadAssetAsync<Engine::Template>(assets.EnemyModelPawn);
    co_await _enemyModelAddressableHandle;
    const Engine::Template* enemy = Loaded(_enemyModelAddressableHandle, assets.EnemyModelPawn);
    if (enemy == nullptr) {
        co_return;
    }

    _sceneObjectsHandle = registry->LoadAssetsAsync<Engine::Template>(assets.SceneObjects);
    co_await _sceneObjectsHandle;

    _metaBallCameraAddressableHandle = registry->LoadAssetAsync<Engine::Template>(_metaBallCameraAddressable);
    co_await _metaBallCameraAddressableHandle;
    const Engine::Template* metaBallCamera = Loaded(_metaBallCameraAddressableHandle, _metaBallCameraAddressable);
    if (metaBallCamera == nullptr) {
        co_return;
    }
    metaBallCamera->Instantiate(Engine::Vector3::Zero(), Engine::Quaternion::Identity(), nullptr);

    _enemyAnimatedAddressableHandle = registry->LoadAssetAsync<Engine::Template>(assets.EnemyAnimatedPawn);
    co_await _enemyAnimatedAddressableHandle;
    const Engine::Template* animatedEnemy = Loaded(_enemyAnimatedAddressableHandle, assets.EnemyAnimatedPawn);
    if (animatedEnemy == nullptr) {
        co_return;
    }

    co_await _pawnAddressablesHandle;
    // Looked up after the last wait, because a newer controller can replace an older one while the
    // loads are running.
    BrenvikMaster* master = BrenvikMaster::Instance();
    if (master == nullptr) {
        Engine::Log::Error("AssetLoader: no controller to hand the templates to");
        co_return;
    }
    // The controller attempts the whole board build inside this call, so the cover is not lowered
    // until that work has returned.
    master->AssetsLoaded(*tile, LoadedList(_pawnAddressablesHandle), enemy, LoadedList(_sceneObjectsHandle),
                         animatedEnemy);
    _handedOver = true;

    // If the timeout has already ended, HasLoaded stays false while HandedOver is true, which lets
    // a late load be told from one in time.
    if (SceneCoverLink::IsTimeoutRunning()) {
        SceneCoverLink::StopTimeout();
        _hasLoaded = true;
    }
    if (GameSessionLink::TakeTransition()) {
        SceneCoverLink::HideTransitionGame();
    } else {
        SceneCoverLink::HideLoadingScreen();
    }
}

void AssetLoader::OnDestroy() {
    for (const TemplateHandle* handle : {&_tileAddressableHandle, &_pawnAddressablesHandle, &_enemyModelAddressableHandle,
                                         &_enemyAnimatedAddressableHandle, &_sceneObjectsHandle,
                                         &_metaBallCameraAddressableHandle}) {
        // The routine may have ended early or still be waiting, so some handles may never have
        // been given a load to release.
        if (handle->IsValid()) {
            handle->Release();
        }
    }
}

} // namespace Brenvik
