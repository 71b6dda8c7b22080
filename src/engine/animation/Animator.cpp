/*
 * Runs an animator's playback: Advance moves the current state and a fading one forward, sends the
 * events passed, may change state, then samples and writes the pose. Step leaves each Playback
 * holding the interval just covered, previousNormalizedTime to normalizedTime; SendEvents and
 * ExitTimeReached both read it, so stepping has to come first. Enter replaces the current state
 * for explicit calls and transitions alike. Parameters live in maps keyed by name, which the
 * setters write and the conditions read. A blend state looks its float up again at each use, so a
 * change takes effect without re-entering the state.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

namespace {

using ParameterType = AnimatorController::ParameterType;

// A pass longer than this many loops in one step is a stalled frame; its events are not
// worth replaying one by one.
constexpr int MaxPassesPerStep = 64;

// Frame steps summed in floats land a hair before or after a key time (60 steps of 1/60 s
// make 0.99999994); points this close to the playhead count as reached, in normalized time.
constexpr float Reach = 1e-5f;

// At or beyond the end thresholds low and high are the same motion. Both point into the state's
// own vector.
struct BlendPick {
    const AnimatorState::Motion* low = nullptr;
    const AnimatorState::Motion* high = nullptr;
    float weight = 0.0f; // towards high
};

// Needs a non-empty list sorted by threshold. With thresholds 0, 2 and 6, a value of 3 stops the
// search at high = 2 and gives weight (3 - 2) / (6 - 2) = 0.25.
BlendPick PickMotions(const AnimatorState& state, float value) {
    const std::vector<AnimatorState::Motion>& motions = state.motions;
    if (value <= motions.front().threshold) {
        return {&motions.front(), &motions.front(), 0.0f};
    }
    if (value >= motions.back().threshold) {
        return {&motions.back(), &motions.back(), 0.0f};
    }
    // The test against the last threshold bounds this search. Stepping past equal thresholds
    // leaves a.threshold <= value < b.threshold, so the divisor below is not zero.
    std::size_t high = 1;
    while (motions[high].threshold <= value) {
        ++high;
    }
    const AnimatorState::Motion& a = motions[high - 1];
    const AnimatorState::Motion& b = motions[high];
    return {&a, &b, (value - a.threshold) / (b.threshold - a.threshold)};
}

float ClipLength(const AnimationClip* clip) { return clip != nullptr ? clip->Length() : 0.0f; }

// A looping clip wraps, so 2.25 passes of a 2 s clip sample at 0.5 s; other clips hold their end
// once past 1.
float ClipTime(const AnimationClip& clip, float normalizedTime) {
    const float passes = clip.Loop() ? normalizedTime - std::floor(normalizedTime) : std::min(normalizedTime, 1.0f);
    return passes * clip.Length();
}

} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controllerValue) : controller(std::move(controllerValue)) {
    // An empty controller stands in for null, so the other methods can dereference it unchecked.
    if (!controller) {
        controller = std::make_shared<AnimatorController>();
    }
    for (const auto& [name, parameter] : controller->Parameters()) {
        if (parameter.type == ParameterType::Float) {
            floats[name] = parameter.defaultFloat;
        } else {
            // Triggers share this map with the bools and start unset, whatever defaultBool says.
            bools[name] = parameter.type == ParameterType::Bool && parameter.defaultBool;
        }
    }
}

// The setters go through here, so a name must be declared with the matching type: SetBool cannot
// set a trigger. The getters skip it and read false or 0 for an unknown name, without a warning.
const AnimatorController::Parameter* Animator::FindParameter(const std::string& name, ParameterType type) const {
    const auto found = controller->Parameters().find(name);
    if (found == controller->Parameters().end() || found->second.type != type) {
        Log::Warning("Animator on '" + GameObject().Name() + "': no parameter '" + name + "' of that type");
        return nullptr;
    }
    return &found->second;
}

void Animator::SetTrigger(const std::string& name) {
    if (FindParameter(name, ParameterType::Trigger) != nullptr) {
        bools[name] = true;
    }
}

void Animator::ResetTrigger(const std::string& name) {
    if (FindParameter(name, ParameterType::Trigger) != nullptr) {
        bools[name] = false;
    }
}

bool Animator::GetTrigger(const std::string& name) const {
    const auto found = bools.find(name);
    return found != bools.end() && found->second;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (FindParameter(name, ParameterType::Bool) != nullptr) {
        bools[name] = value;
    }
}

bool Animator::GetBool(const std::string& name) const { return GetTrigger(name); }

void Animator::SetFloat(const std::string& name, float value) {
    if (FindParameter(name, ParameterType::Float) != nullptr) {
        floats[name] = value;
        // Without this, a later damped call would start with the speed left from before the jump.
        floatVelocities[name] = 0.0f;
    }
}

void Animator::SetFloat(const std::string& name, float target, float dampTime, float deltaTime) {
    if (FindParameter(name, ParameterType::Float) == nullptr) {
        return;
    }
    // Also keeps the division by dampTime below away from zero.
    if (dampTime <= 0.0f) {
        SetFloat(name, target);
        return;
    }
    // No time has passed, so value and velocity both stay as they are.
    if (deltaTime <= 0.0f) {
        return;
    }
    float& value = floats[name];
    float& velocity = floatVelocities[name];
    // x(t) = (c + (v + wc) t) e^(-wt) is the critically damped spring with offset c and
    // velocity v; stepping it exactly (rather than by Euler steps) keeps it frame-rate free.
    const float omega = 2.0f / dampTime;
    // From rest at 0 towards 1, with dampTime and deltaTime both 1: omega is 2, offset -1, drive
    // -2 and decay about 0.135, so next is 1 - 3 * 0.135, about 0.59, and the velocity becomes
    // about 0.54.
    const float offset = value - target;
    const float decay = std::exp(-omega * deltaTime);
    const float drive = (velocity + omega * offset) * deltaTime;
    float next = target + (offset + drive) * decay;
    velocity = (velocity - omega * drive) * decay;
    // A velocity carried over from an earlier target can still swing past this one.
    if ((offset > 0.0f && next < target) || (offset < 0.0f && next > target)) {
        next = target;
        velocity = 0.0f;
    }
    value = next;
}

float Animator::GetFloat(const std::string& name) const {
    const auto found = floats.find(name);
    return found != floats.end() ? found->second : 0.0f;
}

void Animator::Play(const std::string& stateName) { CrossFade(stateName, 0.0f); }

void Animator::CrossFade(const std::string& stateName, float duration) {
    const AnimatorState* state = controller->FindState(stateName);
    if (state == nullptr) {
        Log::Warning("Animator on '" + GameObject().Name() + "': no state '" + stateName + "'");
        return;
    }
    // Stops the first Advance from replacing this state with the default one. An unknown name
    // returns earlier and leaves playback untouched.
    entered = true;
    Enter(*state, duration);
}

void Animator::BindFloat(const std::string& property, std::function<void(float)> setter) {
    floatSetters[property] = std::move(setter);
}

void Animator::BindColor(std::function<void(Color)> setter) { colorSetter = std::move(setter); }

// The empty name is static because a reference is returned, which must outlive the call.
const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    return current.state != nullptr ? current.state->name : none;
}

void Animator::Update() { Advance(Time::DeltaTime()); }

void Animator::Advance(float deltaTime) {
    // The default state is entered on the first Advance, not in the constructor, so a Play made
    // before then wins.
    if (!entered) {
        entered = true;
        if (const AnimatorState* start = controller->DefaultState()) {
            Enter(*start, 0.0f);
        }
    }
    if (current.state == nullptr) {
        return;
    }
    // speed scales the fade as well as the clips: at speed 2 a 1 s fade lasts half a second.
    const float step = deltaTime * speed;
    Step(current, step);
    SendEvents(current);
    if (fadingOut) {
        Step(*fadingOut, step);
        SendEvents(*fadingOut);
        fadeElapsed += step;
        if (fadeElapsed >= fadeDuration) {
            fadingOut.reset();
        }
    }
    // A fade that ended just above is already cleared, so a transition can fire in that same step.
    if (!fadingOut) {
        TryTransitions();
    }
    // Sampled after the transitions, so a state entered by a cut shows its first pose in this
    // step. One entered by a fade starts at weight 0, with the outgoing pose still in full.
    AnimationPose pose = SampleState(current);
    if (fadingOut) {
        // fadeDuration is above zero here, since Enter sets fadingOut only for a positive
        // duration.
        pose = AnimationPose::Blend(SampleState(*fadingOut), pose, std::clamp(fadeElapsed / fadeDuration, 0.0f, 1.0f));
    }
    ApplyPose(pose);
}

// A fade needs a state to fade from, so the first state entered is always a cut. Starting a fade
// during another drops the older outgoing state; just two are ever mixed.
void Animator::Enter(const AnimatorState& state, float duration) {
    if (duration > 0.0f && current.state != nullptr) {
        fadingOut = current;
        fadeDuration = duration;
        fadeElapsed = 0.0f;
    } else {
        fadingOut.reset();
    }
    // The state pointer looks into the controller, which the animator's shared pointer keeps
    // alive.
    current = Playback{&state, 0.0f, -1.0f, true};
}

// Time is counted in passes of the state's length: 0.5 s in a 2 s state at speed 1 adds 0.25. The
// count is not capped at 1, even for a clip that does not loop; ClipTime does the wrapping or
// holding.
void Animator::Step(Playback& playback, float deltaTime) {
    const float length = StateLength(*playback.state);
    const float before = std::max(playback.normalizedTime, 0.0f);
    // The first step of a state starts just before 0, so an event at 0 is sent once.
    playback.previousNormalizedTime = playback.fresh ? -1.0f : before;
    playback.fresh = false;
    // A state without length is over at once. Its first step runs from -1 to 1 and later ones from
    // 1 to 1, so its events are sent a single time.
    if (length <= 0.0f) {
        playback.normalizedTime = 1.0f;
        return;
    }
    playback.normalizedTime = before + deltaTime * playback.state->speed / length;
}

void Animator::SendEvents(const Playback& playback) {
    const AnimationClip* clip = LeadClip(*playback.state);
    if (clip == nullptr || clip->Events().empty()) {
        return;
    }
    const float length = clip->Length();
    // The window excludes from and includes to, and the next step starts where this one ended, so
    // an event on the border is not sent twice. In a looping 1 s clip with an event at 0.1, a step
    // from 0.95 to 1.15 skips it in pass 0 and sends it at 1.1 in pass 1.
    const float from = playback.previousNormalizedTime + Reach;
    const float to = playback.normalizedTime + Reach;
    const int lastPass = clip->Loop() && length > 0.0f ? static_cast<int>(std::floor(to)) : 0;
    // A fresh playback starts near -1, hence the floor at 0. A looping step from 0.5 to 100.5
    // starts at pass 36 and drops the events of the earlier ones.
    const int firstPass = std::max(0, std::max(lastPass - MaxPassesPerStep, static_cast<int>(std::floor(from))));
    // Copy: a handler may change the animator (Play, SetTrigger) while we walk the events.
    const std::vector<AnimationEvent> events = clip->Events();
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        for (const AnimationEvent& event : events) {
            const float at = static_cast<float>(pass) + (length > 0.0f ? event.time / length : 0.0f);
            if (at > from && at <= to) {
                Dispatch(event.name);
            }
        }
    }
}

void Animator::Dispatch(const std::string& eventName) {
    bool handled = false;
    for (AnimationEventReceiver* receiver : GameObject().GetComponents<AnimationEventReceiver>()) {
        // The call stands before the || so that each receiver gets the event, even after one has
        // handled it.
        handled = receiver->OnAnimationEvent(eventName) || handled;
    }
    if (!handled) {
        Log::Warning("Animation event '" + eventName + "' on '" + GameObject().Name() + "' has no receiver");
    }
}

// The first transition that qualifies wins, so the order in which they were added is their
// priority. Needs a current state, which Advance has checked.
bool Animator::TryTransitions() {
    for (const AnimatorTransition& transition : controller->Transitions()) {
        const bool fromHere = transition.from.empty() ? (transition.to != current.state->name ||
                                                         transition.canTransitionToSelf)
                                                      : transition.from == current.state->name;
        if (!fromHere || !ConditionsHold(transition) || !ExitTimeReached(transition)) {
            continue;
        }
        // Only the transition that fires clears its triggers; those tested by rejected ones stay
        // set for later steps.
        ConsumeTriggers(transition);
        // The lookup finds a state because AddTransition refuses unknown targets.
        Enter(*controller->FindState(transition.to), transition.duration);
        return true;
    }
    return false;
}

// All conditions must hold, and an empty list holds at once, leaving the exit time alone to
// decide.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        switch (condition.kind) {
        case AnimatorCondition::Kind::Trigger:
            if (!GetTrigger(condition.parameter)) {
                return false;
            }
            break;
        case AnimatorCondition::Kind::BoolEquals:
            if (GetBool(condition.parameter) != condition.boolValue) {
                return false;
            }
            break;
        case AnimatorCondition::Kind::FloatGreater:
            // Strict, as is FloatLess: a value equal to the threshold meets neither. Written as a
            // negated test so that NaN fails too.
            if (!(GetFloat(condition.parameter) > condition.threshold)) {
                return false;
            }
            break;
        case AnimatorCondition::Kind::FloatLess:
            if (!(GetFloat(condition.parameter) < condition.threshold)) {
                return false;
            }
            break;
        }
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& transition) const {
    if (!transition.hasExitTime) {
        return true;
    }
    const AnimationClip* clip = LeadClip(*current.state);
    const float now = current.normalizedTime + Reach;
    // Without a loop the point stays reached, so conditions may come true later. With a loop, a
    // condition that comes true after the crossing waits for the next pass.
    if (clip == nullptr || !clip->Loop()) {
        return now >= transition.exitTime;
    }
    // On a loop the exit point comes round once per pass: met when this step crossed it.
    const float before = current.previousNormalizedTime + Reach;
    const float exit = transition.exitTime;
    // The first exit point after before: with exit 0.75 and before 2.0 it is 0.75 + 1 + 1 = 2.75,
    // so the transition can fire once now reaches 2.75.
    const float next = before < exit ? exit : exit + std::floor(before - exit) + 1.0f;
    return next <= now;
}

void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        if (condition.kind == AnimatorCondition::Kind::Trigger) {
            bools[condition.parameter] = false;
        }
    }
}

bool Animator::IsPlayingOnce() const {
    if (IsInTransition()) {
        return true;
    }
    if (!current.state) {
        return false;
    }
    const AnimationClip* clip = LeadClip(*current.state);
    // Nothing is left to move by itself: no clip, an endless loop, no length, or the end already
    // reached.
    if (clip == nullptr || clip->Loop() || StateLength(*current.state) <= 0.0f || current.normalizedTime >= 1.0f) {
        return false;
    }
    // A state that goes back into itself whenever it ends is a loop in all but name.
    const std::string& name = CurrentStateName();
    const auto& transitions = controller->Transitions();
    return std::none_of(transitions.begin(), transitions.end(), [&name](const AnimatorTransition& t) {
        return t.from == name && t.to == name && t.hasExitTime && t.conditions.empty();
    });
}

// At weight 0.25 the lower motion leads; from 0.5 the higher one does. The lead can change between
// steps as the parameter moves, and events and looping then follow the new clip.
const AnimationClip* Animator::LeadClip(const AnimatorState& state) const {
    if (!state.IsBlend()) {
        return state.clip.get();
    }
    const BlendPick pick = PickMotions(state, GetFloat(state.blendParameter));
    return (pick.weight < 0.5f ? pick.low : pick.high)->clip.get();
}

// Blends the lengths as the poses are blended: clips of 1 s and 0.6 s at weight 0.25 give 0.9 s.
float Animator::StateLength(const AnimatorState& state) const {
    if (!state.IsBlend()) {
        return ClipLength(state.clip.get());
    }
    const BlendPick pick = PickMotions(state, GetFloat(state.blendParameter));
    const float low = ClipLength(pick.low->clip.get());
    return low + (ClipLength(pick.high->clip.get()) - low) * pick.weight;
}

AnimationPose Animator::SampleState(const Playback& playback) const {
    const AnimatorState& state = *playback.state;
    const float time = std::max(playback.normalizedTime, 0.0f);
    if (!state.IsBlend()) {
        return state.clip ? state.clip->Sample(ClipTime(*state.clip, time)) : AnimationPose{};
    }
    const BlendPick pick = PickMotions(state, GetFloat(state.blendParameter));
    // Both motions are sampled at the same normalized time, which keeps clips of different lengths
    // in phase. A missing clip gives an empty pose.
    const auto sample = [time](const AnimatorState::Motion& motion) {
        return motion.clip ? motion.clip->Sample(ClipTime(*motion.clip, time)) : AnimationPose{};
    };
    if (pick.low == pick.high) {
        return sample(*pick.low);
    }
    return AnimationPose::Blend(sample(*pick.low), sample(*pick.high), pick.weight);
}

void Animator::ApplyPose(const AnimationPose& pose) {
    // Leaves into untouched when the pose lacks the property, so axes that are not animated keep
    // the value read beforehand.
    const auto take = [&pose](const char* property, float& into) {
        const auto found = pose.values.find(property);
        if (found == pose.values.end()) {
            return false;
        }
        into = found->second;
        return true;
    };
    if (applyTransform) {
        Engine::Transform& transform = Transform();
        Vector3 position = transform.LocalPosition();
        // The results are added, not joined with ||, which would stop at the first animated axis
        // and leave the others unread.
        const bool moved = 0 < take(AnimationClip::PositionX, position.x) + take(AnimationClip::PositionY, position.y) +
                           take(AnimationClip::PositionZ, position.z);
        if (moved) {
            transform.SetLocalPosition(position);
        }
        Vector3 scale = transform.LocalScale();
        const bool scaled = 0 < take(AnimationClip::ScaleX, scale.x) + take(AnimationClip::ScaleY, scale.y) +
                            take(AnimationClip::ScaleZ, scale.z);
        if (scaled) {
            transform.SetLocalScale(scale);
        }
        Vector3 euler;
        const bool turned = 0 < take(AnimationClip::RotationX, euler.x) + take(AnimationClip::RotationY, euler.y) +
                            take(AnimationClip::RotationZ, euler.z);
        // A rotation held by the pose takes precedence over the separate angle channels.
        if (pose.rotation) {
            transform.SetLocalRotation(*pose.rotation);
        } else if (turned) {
            transform.SetLocalRotation(Quaternion::Euler(euler.x, euler.y, euler.z));
        }
    }
    // Channels the pose lacks go to the setter with white's values, not with the colour shown
    // before.
    Color color = Color::White();
    const bool coloured = 0 < take(AnimationClip::ColorR, color.r) + take(AnimationClip::ColorG, color.g) +
                          take(AnimationClip::ColorB, color.b) + take(AnimationClip::ColorA, color.a);
    if (coloured && colorSetter) {
        colorSetter(color);
    }
    // Goes over the whole pose, so a setter bound to a transform or colour channel is called as
    // well. Calling an empty std::function would throw, hence the second test.
    for (const auto& [property, value] : pose.values) {
        const auto setter = floatSetters.find(property);
        if (setter != floatSetters.end() && setter->second) {
            setter->second(value);
        }
    }
}

} // namespace Engine
