/*
 * Builds the animator controllers for the banner, the story screen, the pop-ups and the win stars
 * in code. Each public function assembles its clips, triggers, states and transitions once, inside
 * a function-local static, and hands the same shared pointer to const to every caller. On makes
 * the transitions that a trigger sets off, and Hold makes clips that keep one value. The clips for
 * coming in and going out meet on the same values, so a full "in" followed by "out" plays without
 * a jump.
 */
#include "content/flow/FlowAnimations.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"

namespace Content {

namespace {

// The transition gets a single condition, the trigger, so nothing else has to hold for it to be
// taken.
Engine::AnimatorTransition On(const char* from, const char* to, const char* trigger) {
    Engine::AnimatorTransition transition;
    transition.from = from;
    transition.to = to;
    transition.conditions.push_back(Engine::AnimatorCondition::Triggered(trigger));
    return transition;
}

// The curve has the same value from 0 to 1 second, which gives a resting state something to play
// that keeps the property in place.
std::shared_ptr<Engine::AnimationClip> Hold(const char* name, const char* property, float value) {
    auto clip = std::make_shared<Engine::AnimationClip>(name, true);
    clip->SetCurve(property, Engine::AnimationCurve::Constant(0.0f, 1.0f, value));
    return clip;
}

} // namespace

std::shared_ptr<const Engine::AnimatorController> FlowAnimations::Banner() {
    // The lambda runs on the first call alone, and C++ guards that initialisation against
    // concurrent callers. Inside it the controller is still mutable; it turns const when it is
    // returned into the static.
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        auto slideIn = std::make_shared<Engine::AnimationClip>("BannerIn");
        // Down is negative: y runs from 0 to -170 in 0.35 seconds, relative to a resting place
        // above the edge.
        slideIn->SetCurve(Engine::AnimationClip::PositionY, Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.35f, -bannerDrop));
        auto slideOut = std::make_shared<Engine::AnimationClip>("BannerOut");
        // Starts at -bannerDrop, where the way in ended, and finishes at 0, the value the Hidden
        // state holds. A change to one of the three clips needs the others to follow.
        slideOut->SetCurve(Engine::AnimationClip::PositionY, Engine::AnimationCurve::EaseInOut(0.0f, -bannerDrop, 0.35f, 0.0f));
        auto controller = std::make_shared<Engine::AnimatorController>();
        controller->AddTrigger("in").AddTrigger("out");
        controller->AddState("Hidden", Hold("BannerHidden", Engine::AnimationClip::PositionY, 0.0f));
        controller->AddState("In", slideIn);
        controller->AddState("Out", slideOut);
        controller->AddTransition(On("", "In", "in"));
        controller->AddTransition(On("", "Out", "out"));
        return controller;
    }();
    return controller;
}

std::shared_ptr<const Engine::AnimatorController> FlowAnimations::Story() {
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        auto drift = std::make_shared<Engine::AnimationClip>("StoryPlay");
        // A slow growth of 8 percent over 16 seconds, from scale 1 to 1.08.
        drift->SetUniformScale(Engine::AnimationCurve::EaseInOut(0.0f, 1.0f, 16.0f, 1.08f));
        auto controller = std::make_shared<Engine::AnimatorController>();
        controller->AddTrigger("play").AddTrigger("reset");
        // Holds scale 1, the value the drift starts from, so the next "play" begins without a
        // visible step.
        auto still = std::make_shared<Engine::AnimationClip>("StoryStill", true);
        still->SetUniformScale(Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f));
        controller->AddState("Still", still);
        controller->AddState("Play", drift);
        controller->AddTransition(On("", "Play", "play"));
        controller->AddTransition(On("", "Still", "reset"));
        return controller;
    }();
    return controller;
}

std::shared_ptr<const Engine::AnimatorController> FlowAnimations::Popup() {
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        auto shown = std::make_shared<Engine::AnimationClip>("PopupIn");
        shown->SetCurve(Engine::AnimationClip::Opacity, Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.25f, 1.0f));
        // Grows from 90 percent to full size in the same 0.25 seconds as the fade, so both finish
        // together.
        shown->SetUniformScale(Engine::AnimationCurve::EaseInOut(0.0f, 0.9f, 0.25f, 1.0f));
        auto gone = std::make_shared<Engine::AnimationClip>("PopupOut");
        gone->SetCurve(Engine::AnimationClip::Opacity, Engine::AnimationCurve::EaseInOut(0.0f, 1.0f, 0.2f, 0.0f));
        // The scale stays at 1 for the 0.2 seconds of the fade, so the pop-up leaves by fading
        // alone and doesn't shrink.
        gone->SetUniformScale(Engine::AnimationCurve::Constant(0.0f, 0.2f, 1.0f));
        auto controller = std::make_shared<Engine::AnimatorController>();
        controller->AddTrigger("in").AddTrigger("out").AddTrigger("show").AddTrigger("hide");
        controller->AddState("Hidden", Hold("PopupHidden", Engine::AnimationClip::Opacity, 0.0f));
        controller->AddState("Shown", shown);
        controller->AddState("Gone", gone);
        // Two trigger names lead to one state, so callers may use either pair of words, "in" and
        // "out" or "show" and "hide", on the same controller.
        for (const char* trigger : {"in", "show"}) {
            controller->AddTransition(On("", "Shown", trigger));
        }
        for (const char* trigger : {"out", "hide"}) {
            controller->AddTransition(On("", "Gone", trigger));
        }
        return controller;
    }();
    return controller;
}

std::shared_ptr<const Engine::AnimatorController> FlowAnimations::Stars() {
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        // These names serve twice: as the float curves that the stars' images listen to and as the
        // triggers that choose how many stars come in. Renaming one here means renaming the
        // matching BindFloat and trigger calls.
        const char* floats[] = {"star1", "star2", "star3"};
        auto none = std::make_shared<Engine::AnimationClip>("StarsNone", true);
        for (const char* name : floats) {
            none->SetCurve(name, Engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f));
        }
        auto controller = std::make_shared<Engine::AnimatorController>();
        controller->AddState("None", none);
        // One clip per result. For count 2, star1 rises from 0 to 0.3 seconds, star2 from 0.3 to
        // 0.6, and star3 is held at 0.
        for (int count = 1; count <= 3; ++count) {
            auto clip = std::make_shared<Engine::AnimationClip>("Stars" + std::to_string(count));
            for (int i = 0; i < 3; ++i) {
                const float start = 0.3f * static_cast<float>(i);
                // Stars that weren't earned still get a curve, so each clip sets all three floats
                // and doesn't depend on what an earlier clip left in them.
                clip->SetCurve(floats[i], i < count ? Engine::AnimationCurve::EaseInOut(start, 0.0f, start + 0.3f, 1.0f)
                                                    : Engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f));
            }
            // Each star rings as it lands.
            for (int i = 0; i < count; ++i) {
                // The event falls on the end of the star's own rise: i = 1 gives "PlayStar2Sound"
                // at 0.6 seconds, when star2 reaches 1.
                clip->AddEvent(0.3f * static_cast<float>(i + 1), "PlayStar" + std::to_string(i + 1) + "Sound");
            }
            const std::string state = "Stars" + std::to_string(count);
            controller->AddTrigger(floats[count - 1]);
            controller->AddState(state, clip);
            controller->AddTransition(On("", state.c_str(), floats[count - 1]));
        }
        return controller;
    }();
    return controller;
}

} // namespace Content
