#pragma once

#include "engine/animation/AnimationPose.h"
#include "engine/animation/AnimatorController.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

// Plays an AnimatorController on its object. Each Update (with the frame's delta time, so the
// fixed clock makes it exact): playback advances, events passed on the way are sent to the
// object's AnimationEventReceiver components, then at most one transition fires, then the
// pose is applied: position/rotation/scale to the transform, everything else to the setters
// bound with BindFloat / BindColor (how renderers and UI expose opacity, colour and material
// floats without the animator knowing them).
//
// During a cross-fade the outgoing state keeps playing (and sending its events) until the fade
// ends; transitions are not tested while a fade runs.
class Animator : public Behaviour {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Triggers stay set until a transition that tests them fires (or ResetTrigger).
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    // Moves the float towards target as a critically damped spring with angular rate
    // 2 / dampTime: from rest it covers about 60% of the way in one dampTime and is within 1%
    // after about 3.3, never overshooting a fixed target. Each call applies the spring's exact
    // solution over deltaTime, so the path is the same at any frame rate. The spring's velocity
    // is kept per parameter; a plain SetFloat stops it.
    void SetFloat(const std::string& name, float target, float dampTime, float deltaTime);
    float GetFloat(const std::string& name) const;

    // Jumps to a state now (normalized time 0), or fades into it over duration seconds.
    void Play(const std::string& stateName);
    void CrossFade(const std::string& stateName, float duration);

    // Setters for animated properties the transform does not hold ("opacity", material
    // floats); BindColor receives the "color.*" channels as one colour.
    void BindFloat(const std::string& property, std::function<void(float)> setter);
    void BindColor(std::function<void(Color)> setter);

    // Advances by deltaTime as one Update would (Update calls it with Time::DeltaTime()).
    void Advance(float deltaTime);

    const std::string& CurrentStateName() const;
    // Passes played in the current state: 0.5 is halfway through the first pass.
    float NormalizedTime() const { return current.normalizedTime; }
    bool IsInTransition() const { return fadingOut.has_value(); }
    // A fade between states, or a clip that plays once and has not reached its end: a pose
    // that changes by itself (looping clips run on forever and do not count).
    bool IsPlayingOnce() const;
    const AnimatorController& Controller() const { return *controller; }

    bool applyTransform = true;
    float speed = 1.0f;
    // Set on what the player watches happen (a pop-up, a banner, a story screen): while it plays
    // once, every frame is drawn. Idle wiggles of the scenery are left out, or nothing would
    // ever rest.
    bool smoothWhilePlaying = false;

protected:
    void Update() override;

private:
    struct Playback {
        const AnimatorState* state = nullptr;
        float normalizedTime = 0.0f;
        float previousNormalizedTime = -1.0f;
        bool fresh = true; // not stepped yet: its first step starts before 0, so events at 0 fire
    };

    const AnimatorController::Parameter* FindParameter(const std::string& name,
                                                       AnimatorController::ParameterType type) const;
    void Enter(const AnimatorState& state, float fadeDuration);
    void Step(Playback& playback, float deltaTime);
    void SendEvents(const Playback& playback);
    bool TryTransitions();
    bool ConditionsHold(const AnimatorTransition& transition) const;
    bool ExitTimeReached(const AnimatorTransition& transition) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    void Dispatch(const std::string& eventName);

    // The clip of a state that carries its length and events (a blend's heaviest motion).
    const AnimationClip* LeadClip(const AnimatorState& state) const;
    float StateLength(const AnimatorState& state) const;
    AnimationPose SampleState(const Playback& playback) const;
    void ApplyPose(const AnimationPose& pose);

    std::shared_ptr<const AnimatorController> controller;
    std::map<std::string, bool> bools;   // bools and triggers
    std::map<std::string, float> floats;
    std::map<std::string, float> floatVelocities;
    std::map<std::string, std::function<void(float)>> floatSetters;
    std::function<void(Color)> colorSetter;

    Playback current;
    std::optional<Playback> fadingOut;
    float fadeDuration = 0.0f;
    float fadeElapsed = 0.0f;
    bool entered = false;
};

} // namespace Engine
