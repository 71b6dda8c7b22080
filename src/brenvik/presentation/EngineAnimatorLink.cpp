/*
 * Forwards each parameter call to the engine animator behind a handle that is tested first, so
 * without an animator writes do nothing and reads return a default. No value is cached here, so
 * reads always reflect the animator's own state.
 */
#include "brenvik/presentation/EngineAnimatorLink.h"

#include "engine/animation/Animator.h"

namespace Brenvik {

void EngineAnimatorLink::SetTrigger(const std::string& name) {
    if (_animator) {
        _animator->SetTrigger(name);
    }
}

void EngineAnimatorLink::ResetTrigger(const std::string& name) {
    if (_animator) {
        _animator->ResetTrigger(name);
    }
}

void EngineAnimatorLink::SetBool(const std::string& name, bool value) {
    if (_animator) {
        _animator->SetBool(name, value);
    }
}

void EngineAnimatorLink::SetFloat(const std::string& name, float value) {
    if (_animator) {
        _animator->SetFloat(name, value);
    }
}

void EngineAnimatorLink::SetFloat(const std::string& name, float value, float dampTime, float deltaTime) {
    if (_animator) {
        _animator->SetFloat(name, value, dampTime, deltaTime);
    }
}

// The short circuit keeps the read from going through an empty handle; false is the default here,
// as 0 is for floats.
bool EngineAnimatorLink::GetBool(const std::string& name) const { return _animator && _animator->GetBool(name); }

float EngineAnimatorLink::GetFloat(const std::string& name) const {
    return _animator ? _animator->GetFloat(name) : 0.0f;
}

} // namespace Brenvik
