#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

#include <functional>

namespace Brenvik {

class AnimatorLink;

// The dragonfly's flight: it switches between two flight looks at a period of its own, takes
// its victory flight after SetEnd, or dies and moves along a curve towards its catcher.
class Dragonfly : public Engine::Behaviour {
public:
    // Seconds since death to the fraction of the way to the catcher (clamped to 0..1 by the
    // dragonfly). Set with the template; a straight one-second glide until then.
    using Curve = std::function<float(float)>;

    static constexpr float endBlendValue = 2.0f;
    static constexpr float blendDampTime = 1.0f;

    static Dragonfly* Instance() { return instance.Get(); }

    Dragonfly() = default;
    Dragonfly(AnimatorLink* animator, Curve deathPositionCurve, float blendFrequencyMin = 5.0f,
              float blendFrequencyMax = 15.0f);

    void SetAnimator(AnimatorLink* animator);
    void SetDeathPositionCurve(Curve curve) { _deathPositionCurve = std::move(curve); }

    void SetEnd() { _blend = endBlendValue; }
    void Die(int modelIndex, Engine::Vector3 enemyPosition);

    bool IsDead() const { return _isDead; }
    float Blend() const { return _blend; }
    float BlendFrequency() const { return _blendFrequency; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Engine::Routine WaitUntillEnemyExists(int modelIndex, Engine::Vector3 enemyPosition);
    void PlayDeath(Engine::Vector3 enemyPosition);

    static Engine::Handle<Dragonfly> instance;

    Engine::Handle<AnimatorLink> _animator;
    float _blend = 0.0f;
    float _timer = 0.0f;
    float _blendFrequencyMin = 5.0f;
    float _blendFrequencyMax = 15.0f;
    float _blendFrequency = 0.0f;
    bool _isDead = false;
    Engine::Vector3 _deathPosition;
    Engine::Vector3 _killerPosition;
    Curve _deathPositionCurve;
};

} // namespace Brenvik
