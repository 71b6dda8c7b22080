#pragma once

#include "brenvik/board/Board.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace Content {

// Says for a moment why a chosen tile would not turn (its pad locked, too few pads around it,
// a linked pad in its ring) while the tile shakes, so a refused move never passes unexplained.
class RefusalNote : public Engine::Behaviour {
public:
    static constexpr double shownSeconds = 1.2;

    Engine::Handle<Engine::GameObject> note;
    Engine::Handle<Engine::UI::Text> text;

    static const char* KeyFor(Brenvik::Board::Refusal why);

protected:
    void Start() override;
    void Update() override;

private:
    void Show(Brenvik::Board::Refusal why);

    Engine::Handle<Brenvik::Board> heard;
    double until = 0.0;
};

} // namespace Content
