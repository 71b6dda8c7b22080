/*
 * Runs the dragonfly's flight and death. While it lives, Update feeds `_blend` to the animator and
 * flips it between 0 and 1 once a period; once dead, Update only moves it from `_deathPosition`
 * towards `_killerPosition`. Die reaches PlayDeath at once, or through a routine that waits for
 * the animated enemy. Both modes count with `_timer`, so PlayDeath must reset it.
 */
#include "brenvik/presentation/Dragonfly.h"

#include "brenvik/presentation/AnimatorLink.h"
#include "brenvik/presentation/EnemyModelManager.h"
#include "brenvik/presentation/GameSessionLink.h"
#include "engine/core/Time.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Brenvik {

Engine::Handle<Dragonfly> Dragonfly::instance;

Dragonfly::Dragonfly(AnimatorLink* animator, Curve deathPositionCurve, float blendFrequencyMin,
                     float blendFrequencyMax)
    : _animator(animator),
      _blendFrequencyMin(blendFrequencyMin),
      _blendFrequencyMax(blendFrequencyMax),
      _deathPositionCurve(std::move(deathPositionCurve)) {}

void Dragonfly::SetAnimator(AnimatorLink* animator) { _animator = animator; }

void Dragonfly::Awake() {
    // The newest dragonfly wins: an older one still alive loses its whole object.
    if (Dragonfly* older = instance.Get(); older != nullptr && older != this) {
        Engine::Destroy(older->GameObject());
    }
    instance = this;
}

void Dragonfly::Start() {
    _isDead = false;
    _blend = 0.0f;
    _timer = 0.0f;
    _blendFrequency = Engine::Random::Range(_blendFrequencyMin, _blendFrequencyMax);
}

void Dragonfly::Update() {
    const float dt = Engine::Time::DeltaTime();
    if (_isDead) {
        _timer += dt;
        const float curve = _deathPositionCurve ? _deathPositionCurve(_timer) : _timer;
        const float fraction = std::clamp(curve, 0.0f, 1.0f);
        Transform().SetPosition(_deathPosition + (_killerPosition - _deathPosition) * fraction);
        return;
    }
    if (_animator) {
        _animator->SetFloat("Blend", _blend, blendDampTime, dt);
    }
    // The end value of 2 must not flip, as |2 - 1| would drop it back to 1. The check follows
    // SetFloat so the damped value can still settle at 2.
    if (_blend > 1.0f) {
        return;
    }
    _timer += dt;
    if (_timer > _blendFrequency) {
        _blend = std::fabs(_blend - 1.0f);
        // Subtracting the period keeps the overshoot: 5.02 seconds against a period of 5 leaves
        // 0.02 for the next.
        _timer -= _blendFrequency;
    }
}

void Dragonfly::Die(int modelIndex, Engine::Vector3 enemyPosition) {
    const EnemyModelManager* manager = EnemyModelManager::Instance();
    // Without a manager there is no enemy to wait for, so the death plays right away.
    if (manager == nullptr || manager->EnemyExists(modelIndex)) {
        PlayDeath(enemyPosition);
        return;
    }
    StartRoutine(WaitUntillEnemyExists(modelIndex, enemyPosition));
}

Engine::Routine Dragonfly::WaitUntillEnemyExists(int modelIndex, Engine::Vector3 enemyPosition) {
    co_await Engine::WaitUntil([modelIndex] {
        const EnemyModelManager* manager = EnemyModelManager::Instance();
        return manager == nullptr || manager->EnemyExists(modelIndex);
    });
    PlayDeath(enemyPosition);
}

void Dragonfly::PlayDeath(Engine::Vector3 enemyPosition) {
    _isDead = true;
    if (_animator) {
        _animator->SetBool("Die", true);
    }
    // Fixed when the death plays, not when Die was called, since Update measures the whole glide
    // from this point.
    _deathPosition = Transform().Position();
    _timer = 0.0f;
    // At Master the dragonfly dies where it is.
    _killerPosition = GameSessionLink::DifficultyNow() == Difficulty::Master ? _deathPosition : enemyPosition;
}

} // namespace Brenvik
