#pragma once

#include "engine/scene/Behaviour.h"

#include <string>

namespace Brenvik {

// The animator parameters the puzzle drives (triggers, bools, damped floats), as a component
// found next to what it animates. The engine's animator sits behind this once it exists; until
// then ParameterAnimator keeps the values for whatever draws the object.
class AnimatorLink : public Engine::Behaviour {
public:
    virtual void SetTrigger(const std::string& name) = 0;
    virtual void ResetTrigger(const std::string& name) = 0;
    virtual void SetBool(const std::string& name, bool value) = 0;
    virtual void SetFloat(const std::string& name, float value) = 0;
    // Moves the float towards value, settling in about dampTime seconds.
    virtual void SetFloat(const std::string& name, float value, float dampTime, float deltaTime) = 0;
    virtual bool GetBool(const std::string& name) const = 0;
    virtual float GetFloat(const std::string& name) const = 0;

protected:
    AnimatorLink() = default;
};

} // namespace Brenvik
