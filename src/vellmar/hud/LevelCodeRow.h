#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace Vellmar {

// The pause pop-up's line with the code of the level in play, and its Copy button: to the
// clipboard, or on a device with a share sheet (a phone's browser), to that with the code's
// link. A level with no code shows neither, and Menu takes the row's whole width.
class LevelCodeRow : public Engine::Behaviour {
public:
    Engine::Handle<Engine::UI::Text> codeText;
    Engine::Handle<Engine::UI::Button> copyButton;
    Engine::Handle<Engine::UI::Text> copyLabel;
    Engine::Handle<Engine::UI::RectTransform> menuButton;
    // Menu's place beside Copy, and alone.
    float sharedX = 0.0f;
    float sharedWidth = 0.0f;
    float aloneWidth = 0.0f;

    // The code of the level in play: a pond's own, or the one written for a catalogue level;
    // empty when none can be written.
    static std::string CodeInPlay();
    void Copy();
    const std::string& Code() const { return code; }

protected:
    void Start() override;
    void Update() override;

private:
    void Refresh();

    std::string code;
    bool copied = false;
    bool wasShown = false;
};

} // namespace Vellmar
