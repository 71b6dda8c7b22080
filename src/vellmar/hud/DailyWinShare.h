#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace Vellmar {

class GameUI;

// The win pop-up of a daily pond: the streak and days played under its line, the one line to
// share (day, moves against the fewest, time, stars, the code's link) and a Share button
// beside Menu, in place of the times the stars asked for. Every other win keeps the pop-up as
// it is.
class DailyWinShare : public Engine::Behaviour {
public:
    Engine::Handle<GameUI> ui;
    Engine::Handle<Engine::UI::RectTransform> card;
    Engine::Handle<Engine::UI::Text> shareText;
    Engine::Handle<Engine::UI::Button> shareButton;
    Engine::Handle<Engine::UI::Text> shareLabel;
    Engine::Handle<Engine::UI::RectTransform> menuButton;
    Engine::Handle<Engine::UI::RectTransform> completed;
    float completedY = 0.0f;
    float completedRise = 0.0f;
    float cardHeight = 0.0f;
    float grownBy = 0.0f;
    float buttonsY = 0.0f;
    float sharedX = 0.0f;
    float sharedWidth = 0.0f;
    float aloneWidth = 0.0f;

    const std::string& Line() const { return line; }
    void Share();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    // The pop-up as a win of this level shows it, or, before one, as every pop-up starts.
    void Apply(bool won);

    std::string line;
    bool pending = false;
};

} // namespace Vellmar
