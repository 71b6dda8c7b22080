#pragma once

#include "brenvik/presentation/AnimatorLink.h"
#include "engine/core/Handle.h"

namespace Engine {
class Animator;
}

namespace Brenvik {

// Puts the engine's animator behind the puzzle's animator parameters: add it next to the
// Animator a template builds.
class EngineAnimatorLink : public AnimatorLink {
public:
    explicit EngineAnimatorLink(Engine::Animator* animator) : _animator(animator) {}

    void SetTrigger(const std::string& name) override;
    void ResetTrigger(const std::string& name) override;
    void SetBool(const std::string& name, bool value) override;
    void SetFloat(const std::string& name, float value) override;
    void SetFloat(const std::string& name, float value, float dampTime, float deltaTime) override;
    bool GetBool(const std::string& name) const override;
    float GetFloat(const std::string& name) const override;

private:
    Engine::Handle<Engine::Animator> _animator;
};

} // namespace Brenvik
