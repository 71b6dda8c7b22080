/*
 * Shows a short note when the board refuses a move. Update looks for the master's current board on
 * every frame and subscribes once to each new one, since the board may appear late or be replaced.
 * A refusal then reaches Show, which sets the words and a deadline, and a later Update hides the
 * note.
 */
#include "content/flow/RefusalNote.h"

#include "brenvik/game/BrenvikMaster.h"
#include "engine/core/Time.h"
#include "vellmar/localisation/Translations.h"

namespace Content {

const char* RefusalNote::KeyFor(Brenvik::Board::Refusal why) {
    switch (why) {
    case Brenvik::Board::Refusal::Locked:
        return "Refused locked";
    case Brenvik::Board::Refusal::Linked:
        return "Refused linked";
    case Brenvik::Board::Refusal::NoRing:
        break;
    }
    // NoRing and any value without a case of its own end up here.
    return "Refused edge";
}

void RefusalNote::Start() {
    if (note) {
        note->SetActive(false);
    }
}

void RefusalNote::Update() {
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

void RefusalNote::Show(Brenvik::Board::Refusal why) {
    if (text) {
        text->text = Vellmar::Translations::GetStringValue(KeyFor(why));
    }
    if (note) {
        note->SetActive(true);
    }
    // A further refusal while the note is up moves the deadline on, so the newest message gets its
    // full time.
    until = Engine::Time::Now() + shownSeconds;
}

} // namespace Content
