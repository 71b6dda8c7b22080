#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/routines/Task.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vellmar/flow/UiCameraBinding.h"

#include <string>

namespace Vellmar {

// The banner that slides in with a message for 4 s: green for news, red for trouble. One
// message at a time; another one while it shows is dropped.
class MessageManager : public Engine::Behaviour {
public:
    static inline Engine::Handle<MessageManager> current;

    static constexpr const char* inTrigger = "in";
    static constexpr const char* outTrigger = "out";

    Engine::Handle<Engine::UI::Canvas> canvas;
    Engine::Color green{0.16f, 0.55f, 0.33f, 1.0f};
    Engine::Color red{0.75f, 0.18f, 0.18f, 1.0f};
    Engine::Handle<Engine::UI::Image> background;
    Engine::Handle<Engine::UI::Text> message;
    // Taken from the banner's own object when not set.
    Engine::Handle<Engine::Animator> anim;
    bool isBusy = false;

    void ShowMessage(const std::string& _msg, bool _error);
    Engine::Routine HandleMessage(std::string _msg, bool _error);
    // For news that must not be dropped: waits until the banner is free, then shows the text
    // of the translation key, looked up only then, so that news raised before the
    // translations are read still comes in the player's language.
    void ShowWhenFree(std::string key, bool error);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    Engine::Routine WaitThenShow(std::string key, bool error);

    UiCameraBinding cameraBinding{"MessageManager"};
};

} // namespace Vellmar
