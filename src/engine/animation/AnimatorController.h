#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorTransition.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// The shared description of an animator: parameters with their defaults, states and
// transitions. Built once (content code) and shared by every animator that plays it.
class AnimatorController {
public:
    enum class ParameterType { Trigger, Bool, Float };
    struct Parameter {
        ParameterType type = ParameterType::Trigger;
        float defaultFloat = 0.0f;
        bool defaultBool = false;
    };

    AnimatorController& AddTrigger(const std::string& name);
    AnimatorController& AddBool(const std::string& name, bool defaultValue = false);
    AnimatorController& AddFloat(const std::string& name, float defaultValue = 0.0f);

    // The first state added is the default state unless SetDefaultState names another.
    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    AnimatorController& AddBlendState(std::string name, std::string parameter, std::vector<AnimatorState::Motion> motions);
    AnimatorController& AddTransition(AnimatorTransition transition);
    AnimatorController& SetDefaultState(std::string name);

    const std::map<std::string, Parameter>& Parameters() const { return parameters; }
    const std::vector<AnimatorState>& States() const { return states; }
    const std::vector<AnimatorTransition>& Transitions() const { return transitions; }
    const AnimatorState* FindState(const std::string& name) const;
    const AnimatorState* DefaultState() const;

private:
    std::map<std::string, Parameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;
};

} // namespace Engine
