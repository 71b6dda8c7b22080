#pragma once

#include "brenvik/rules/OrderedMap.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Behaviour.h"

namespace Engine {
class Template;
}

namespace Brenvik {

class EnemyModel;

// Owns the enemies' static models and the one animated enemy of a level, which stands in for
// one model at a time, jumps to a random one after each idle, and performs the catch.
class EnemyModelManager : public Engine::Behaviour {
public:
    static constexpr Engine::Vector3 offScreenPosition{0.0f, 1000.0f, 0.0f};

    static EnemyModelManager* Instance() { return instance.Get(); }

    bool HasModels() const { return !_enemyModels.Empty(); }
    int CurrentModelIndex() const { return _currentModelIndex; }
    bool CanAddModels() const { return _canAddModels; }
    bool IsRegistered(int pawnIndex) const { return _enemyModels.Contains(pawnIndex); }
    Engine::GameObject* AnimatedModel() const { return _animatedModel.Get(); }

    void SetAnimatedModel(const Engine::Template& animatedModel);
    // Registers while registration is open, and also the one model a pending catch waits for,
    // so a catch by a nest's fresh enemy still plays.
    void ConnectEnemy(EnemyModel* model, int pawnIndex);
    void AllInitialEnemiesConnected() { _modelsConnected = true; }
    void SelectNewEnemy();
    void CatchFly(int modelIndex);
    bool EnemyExists(int modelIndex) const { return modelIndex == _currentModelIndex; }
    void ClearData();

protected:
    void Awake() override;

private:
    Engine::Routine StartAnimation();
    Engine::Routine WaitForModel(int modelIndex);
    void PlayAnimation(int modelIndex);
    // Drops models whose enemy has gone.
    void PruneModels();

    static Engine::Handle<EnemyModelManager> instance;

    OrderedMap<int, Engine::Handle<EnemyModel>> _enemyModels;
    Engine::Handle<Engine::GameObject> _animatedModel;
    // A catch by an enemy the animated one does not stand on gets a copy of its own.
    const Engine::Template* _animatedTemplate = nullptr;
    bool _canAddModels = false;
    bool _modelLoaded = false;
    bool _modelsConnected = false;
    int _currentModelIndex = -1;
    int _awaitedModelIndex = -1;
    Engine::RoutineHandle _startAnimation;
    Engine::RoutineHandle _waitForModel;
};

} // namespace Brenvik
