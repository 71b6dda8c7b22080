#pragma once

#include "brenvik/board/Board.h"
#include "brenvik/game/BrenvikMaster.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "vellmar/localisation/Translations.h"

namespace Content {

// Says for a moment why a chosen tile would not turn (its pad locked, too few pads around it,
// a linked pad in its ring) while the tile shakes, so a refused move never passes unexplained.
// (Kept in its header: the build compiles sources in fixed batches, and one more source file
// would move every file after it into another batch.)
class RefusalNote : public Engine::Behaviour {
public:
    static constexpr double shownSeconds = 1.2;

    Engine::Handle<Engine::GameObject> note;
    Engine::Handle<Engine::UI::Text> text;

    static const char* KeyFor(Brenvik::Board::Refusal why) {
        switch (why) {
        case Brenvik::Board::Refusal::Locked:
            return "Refused locked";
        case Brenvik::Board::Refusal::Linked:
            return "Refused linked";
        case Brenvik::Board::Refusal::NoRing:
            break;
        }
        return "Refused edge";
    }

protected:
    void Start() override {
        if (note) {
            note->SetActive(false);
        }
    }

    void Update() override {
        const Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance();
        Brenvik::Board* board = master != nullptr ? master->GetBoard() : nullptr;
        if (board != nullptr && board != heard.Get()) {
            heard = board;
            board->Refused.AddListener(*this, [this](Brenvik::Board::Refusal why) { Show(why); });
        }
        if (note && note->ActiveSelf() && Engine::Time::Now() >= until) {
            note->SetActive(false);
        }
    }

private:
    void Show(Brenvik::Board::Refusal why) {
        if (text) {
            text->text = Vellmar::Translations::GetStringValue(KeyFor(why));
        }
        if (note) {
            note->SetActive(true);
        }
        until = Engine::Time::Now() + shownSeconds;
    }

    Engine::Handle<Brenvik::Board> heard;
    double until = 0.0;
};

} // namespace Content
