#pragma once

#include "engine/core/Handle.h"
#include "engine/input/Key.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace Vellmar {

// Says where the player is in the menus: a screen's name as it comes, the focused element as the
// focus moves or its state changes (its name, what it is, its state: "Music, 70 %"), and a
// story's text as it is shown. Kept across scenes, it also keeps the announcer's setting and
// language in step with the player's, and Ctrl+Shift+S switches the setting from anywhere: a
// player who cannot see the screen cannot find a switch on it. It only looks; nothing it does
// changes the menus.
class ScreenNarrator : public Engine::Behaviour {
public:
    static constexpr Engine::Key switchKey = Engine::Key::S;

    struct Description {
        std::string text;  // the name, then the state
        std::string role;  // the web's word for what it is: "button", "slider", "switch"
        int value = -1;    // a slider's 0 to 100, a switch's 1 or 0
    };
    // A focusable element in words; empty text for an element that shows none.
    static Description Describe(const Engine::GameObject& object);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void FollowSettings();
    void TellScreen();
    void TellStory();
    void TellFocus();

    std::string screen;
    Engine::Handle<Engine::GameObject> focus;
    std::string focusText;
    Engine::Handle<Engine::GameObject> story;
};

} // namespace Vellmar
