/*
 * Builds the tables of parameters, states and transitions that animators read. The Add methods
 * return the controller so that calls can be chained, and a state has to be added before a
 * transition into it. Lookups return pointers into the states vector, so adding a state can
 * invalidate those handed out earlier.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Engine {

// Adding a name again replaces its earlier type and default.
AnimatorController& AnimatorController::AddTrigger(const std::string& name) {
    parameters[name] = {ParameterType::Trigger, 0.0f, false};
    return *this;
}

AnimatorController& AnimatorController::AddBool(const std::string& name, bool defaultValue) {
    parameters[name] = {ParameterType::Bool, 0.0f, defaultValue};
    return *this;
}

AnimatorController& AnimatorController::AddFloat(const std::string& name, float defaultValue) {
    parameters[name] = {ParameterType::Float, defaultValue, false};
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
    AnimatorState state;
    state.name = std::move(name);
    state.clip = std::move(clip);
    state.speed = speed;
    states.push_back(std::move(state));
    return *this;
}

AnimatorController& AnimatorController::AddBlendState(std::string name, std::string parameter,
                                                      std::vector<AnimatorState::Motion> motions) {
    // The blend search relies on ascending thresholds; a stable sort keeps motions with equal ones
    // in the order given.
    std::stable_sort(motions.begin(), motions.end(), [](const AnimatorState::Motion& a, const AnimatorState::Motion& b) {
        return a.threshold < b.threshold;
    });
    AnimatorState state;
    state.name = std::move(name);
    state.blendParameter = std::move(parameter);
    state.motions = std::move(motions);
    states.push_back(std::move(state));
    return *this;
}

// Only the target is checked. A from that names no state is accepted and simply never matches.
AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
    if (FindState(transition.to) == nullptr) {
        Log::Warning("Animator transition to unknown state '" + transition.to + "' ignored");
        return *this;
    }
    transitions.push_back(std::move(transition));
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string name) {
    defaultState = std::move(name);
    return *this;
}

// With duplicate names the first state added is found.
const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (const AnimatorState& state : states) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

// An unset or unknown default name falls back to the first state; null means there are none.
const AnimatorState* AnimatorController::DefaultState() const {
    if (const AnimatorState* named = FindState(defaultState)) {
        return named;
    }
    return states.empty() ? nullptr : &states.front();
}

} // namespace Engine
