#pragma once

#include "brenvik/board/Board.h"
#include "brenvik/game/BrenvikMaster.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "vellmar/hud/UIBase.h"
#include "vellmar/localisation/Translations.h"
#include "vellmar/state/ComfortSettings.h"
#include "vellmar/state/GameManager.h"

#include <array>

namespace Content {

// The first level that brings a new piece (locks, links, chains, nests: the first level of each
// difficulty after Starter) opens with a card saying what the piece does, once per save slot.
// A tap or any key or button puts it away; the timer waits while it is up.
// (Kept in its header: the build compiles sources in fixed batches, and one more source file
// would move every file after it into another batch.)
class PieceCard : public Engine::Behaviour {
public:
    static constexpr int pieceCount = 4;
    static constexpr std::array<const char*, pieceCount> titleKeys{"Piece lock title", "Piece link title", "Piece chain title",
                                                                   "Piece nest title"};
    static constexpr std::array<const char*, pieceCount> textKeys{"Piece lock", "Piece link", "Piece chain", "Piece nest"};
    // A press in the card's first moment is the one that opened the level, not a reply to it.
    static constexpr double ignoreSeconds = 0.3;

    Engine::Handle<Vellmar::UIBase> ui;
    Engine::Handle<Engine::GameObject> card;
    Engine::Handle<Engine::UI::Text> title;
    Engine::Handle<Engine::UI::Text> text;

    // The piece a level brings in, or -1: each difficulty after the first opens with one.
    static int PieceFor(int level) {
        const int perDifficulty = Vellmar::GameManager::totalLevels / Vellmar::GameManager::totalDiff;
        if (level <= 0 || level % perDifficulty != 0) {
            return -1;
        }
        const int piece = level / perDifficulty - 1;
        return piece < pieceCount ? piece : -1;
    }

    // Whether the slot is still to see the card of the level's piece.
    static bool Due(int level, int slot, const Vellmar::ComfortSettings& settings) {
        const int piece = PieceFor(level);
        if (piece < 0 || slot < 0 || slot >= static_cast<int>(settings.piecesShown.size())) {
            return false;
        }
        return (settings.piecesShown[static_cast<std::size_t>(slot)] & (1 << piece)) == 0;
    }

    bool IsShowing() const { return card && card->ActiveSelf(); }

protected:
    void Start() override {
        if (card) {
            card->SetActive(false);
        }
        if (Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance()) {
            master->BoardBuilt.AddListener(*this, [this] { BoardBuilt(); });
            if (master->GetBoard() != nullptr && !master->GetBoard()->Pawns().Empty()) {
                BoardBuilt();
            }
        }
    }

    void Update() override {
        if (!IsShowing() || Engine::Time::Now() - shownAt < ignoreSeconds) {
            return;
        }
        Engine::InputSystem* input = Engine::InputSystem::Current();
        if (input == nullptr) {
            return;
        }
        const Engine::InputDevices& devices = input->Devices();
        const bool key = devices.CurrentKeyboard() != nullptr && devices.CurrentKeyboard()->AnyKeyPressedThisFrame();
        const bool button = devices.CurrentGamepad() != nullptr && devices.CurrentGamepad()->AnyPressedThisFrame();
        if (key || button || devices.CurrentPointer().Press().WasPressedThisFrame()) {
            Dismiss();
        }
    }

private:
    void BoardBuilt() {
        const int level = Vellmar::GameManager::level;
        const int slot = Vellmar::GameManager::CurrentSaveSlot();
        Vellmar::ComfortSettings& settings = Vellmar::ComfortSettings::Current();
        if (!Due(level, slot, settings)) {
            return;
        }
        const auto piece = static_cast<std::size_t>(PieceFor(level));
        settings.piecesShown[static_cast<std::size_t>(slot)] |= 1 << piece;
        Vellmar::ComfortSettings::Save(Vellmar::ComfortSettings::Path(), settings);
        if (title) {
            title->text = Vellmar::Translations::GetStringValue(titleKeys[piece]);
        }
        if (text) {
            text->text = Vellmar::Translations::GetStringValue(textKeys[piece]);
        }
        if (card) {
            card->SetActive(true);
        }
        if (ui) {
            ui->timerHeld = true;
        }
        shownAt = Engine::Time::Now();
    }

    void Dismiss() {
        if (card) {
            card->SetActive(false);
        }
        if (ui) {
            ui->timerHeld = false;
        }
    }

    double shownAt = 0.0;
};

} // namespace Content
