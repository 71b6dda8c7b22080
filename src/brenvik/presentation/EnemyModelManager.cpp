/*
 * Lets one animated enemy stand in for the static enemy pawns in turn. SetAnimatedModel creates it
 * off screen and opens registration, ConnectEnemy fills the map from pawn index to model, and
 * StartAnimation makes the first choice once loading and connecting are both done. CatchFly closes
 * registration and plays the catch at the given pawn, waiting for its model if need be. ClearData
 * ends it all, including the waits.
 */
#include "brenvik/presentation/EnemyModelManager.h"

#include "brenvik/presentation/AnimatorLink.h"
#include "brenvik/presentation/EnemyModel.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

#include <vector>

namespace Brenvik {

Engine::Handle<EnemyModelManager> EnemyModelManager::instance;

void EnemyModelManager::Awake() {
    if (EnemyModelManager* older = instance.Get(); older != nullptr && older != this) {
        Engine::Destroy(older->GameObject());
    }
    instance = this;
}

void EnemyModelManager::SetAnimatedModel(const Engine::Template& animatedModel) {
    // A board built again without clearing first must not leave the old stand-in behind.
    if (Engine::GameObject* old = _animatedModel.Get()) {
        Engine::Destroy(*old);
    }
    // Kept as a pointer for PlayAnimation, so the template must outlive its use here.
    _animatedTemplate = &animatedModel;
    _animatedModel = &animatedModel.Instantiate(offScreenPosition, Engine::Quaternion::Identity(), nullptr);
    _enemyModels.Clear();
    _currentModelIndex = -1;
    _canAddModels = true;
    _modelLoaded = true;
    // A wait left from an earlier board would otherwise make a second first choice.
    _startAnimation.Stop();
    _startAnimation = StartRoutine(StartAnimation());
}

Engine::Routine EnemyModelManager::StartAnimation() {
    co_await Engine::WaitUntil([this] { return _modelLoaded && _modelsConnected; });
    PruneModels();
    if (HasModels()) {
        SelectNewEnemy();
    } else if (Engine::GameObject* animated = _animatedModel.Get()) {
        animated->Transform().Translate(offScreenPosition, Engine::Transform::Space::World);
    }
}

void EnemyModelManager::ConnectEnemy(EnemyModel* model, int pawnIndex) {
    if (model == nullptr) {
        return;
    }
    // After CatchFly has closed registration, the one pawn it is waiting for is still let in.
    if (_canAddModels || pawnIndex == _awaitedModelIndex) {
        _enemyModels.Set(pawnIndex, model);
    }
}

// Models may be destroyed while still in the map. Their keys are gathered first, so that the map
// doesn't change while it is walked.
void EnemyModelManager::PruneModels() {
    std::vector<int> gone;
    for (const auto& [key, model] : _enemyModels) {
        if (!model) {
            gone.push_back(key);
        }
    }
    for (const int key : gone) {
        _enemyModels.Erase(key);
    }
}

// Gives the previous pawn its static look back before choosing. All registered pawns take part, so
// the same one can come up again.
void EnemyModelManager::SelectNewEnemy() {
    PruneModels();
    Engine::GameObject* animated = _animatedModel.Get();
    if (!HasModels() || animated == nullptr) {
        return;
    }
    if (_currentModelIndex >= 0) {
        if (const auto* current = _enemyModels.Find(_currentModelIndex); current != nullptr && *current) {
            (*current)->SetModelActive(false);
        }
    }
    std::vector<int> keys;
    for (const auto& [key, model] : _enemyModels) {
        keys.push_back(key);
    }
    // The upper bound must be exclusive: three keys need an index from 0 to 2.
    _currentModelIndex = keys[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(keys.size())))];
    EnemyModel& model = **_enemyModels.Find(_currentModelIndex);
    model.SetModelActive(true);
    Engine::Transform& target = model.Transform();
    animated->Transform().SetParent(&target, true);
    animated->Transform().SetPositionAndRotation(target.Position(), target.Rotation());
    animated->Transform().SetLocalScale(Engine::Vector3::One());
}

// Three cases: the animated enemy already stands there and catches; the pawn is registered and
// gets a catcher of its own; or the pawn isn't there yet and is waited for.
void EnemyModelManager::CatchFly(int modelIndex) {
    _canAddModels = false;
    if (modelIndex == _currentModelIndex) {
        if (Engine::GameObject* animated = _animatedModel.Get()) {
            if (AnimatorLink* animator = animated->GetComponentInChildren<AnimatorLink>(true)) {
                animator->SetBool("Catch", true);
            }
        }
        // With the list empty, a later SelectNewEnemy returns early and can't move the enemy away
        // during its catch.
        _enemyModels.Clear();
        return;
    }
    if (const auto* model = _enemyModels.Find(modelIndex); model != nullptr && *model) {
        PlayAnimation(modelIndex);
        return;
    }
    // Set before the wait begins, as ConnectEnemy would otherwise turn the late model away and the
    // wait would not end.
    _awaitedModelIndex = modelIndex;
    _waitForModel = StartRoutine(WaitForModel(modelIndex));
}

Engine::Routine EnemyModelManager::WaitForModel(int modelIndex) {
    co_await Engine::WaitUntil([this, modelIndex] { return IsRegistered(modelIndex); });
    _awaitedModelIndex = -1;
    PlayAnimation(modelIndex);
}

void EnemyModelManager::PlayAnimation(int modelIndex) {
    _currentModelIndex = modelIndex;
    const auto* found = _enemyModels.Find(modelIndex);
    // Taken out before the map is cleared, since found points into it.
    EnemyModel* model = found != nullptr ? found->Get() : nullptr;
    _enemyModels.Clear();
    if (model == nullptr) {
        return;
    }
    model->SetModelActive(true);
    if (_animatedTemplate == nullptr) {
        return;
    }
    Engine::Transform& target = model->Transform();
    Engine::GameObject& catcher = _animatedTemplate->Instantiate(target.Position(), Engine::Quaternion::Identity(), &target);
    catcher.Transform().SetRotation(target.Rotation());
    if (AnimatorLink* animator = catcher.GetComponentInChildren<AnimatorLink>(true)) {
        animator->SetBool("Catch", true);
    }
}

void EnemyModelManager::ClearData() {
    _canAddModels = false;
    _enemyModels.Clear();
    if (Engine::GameObject* animated = _animatedModel.Get()) {
        Engine::Destroy(*animated);
    }
    _animatedModel.Reset();
    _modelLoaded = false;
    _modelsConnected = false;
    _currentModelIndex = -1;
    _awaitedModelIndex = -1;
    // Both waits are stopped so that neither goes on to act for a board that has been cleared.
    _startAnimation.Stop();
    _waitForModel.Stop();
}

} // namespace Brenvik
