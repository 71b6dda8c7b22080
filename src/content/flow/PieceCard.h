#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vellmar/hud/UIBase.h"
#include "vellmar/state/ComfortSettings.h"

#include <array>
#include <memory>

namespace Content {

// The first level that brings a new piece (locks, links, chains, nests: the first level of each
// difficulty after Starter) opens with a card saying what the piece does, once per save slot.
// A small board acts it out. A tap or any key or button puts it away; the timer waits while
// it is up.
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
    // The small board acting the piece out; stilled under Reduced motion.
    Engine::Handle<Engine::UI::Image> example;

    // The piece a level brings in, or -1: each difficulty after the first opens with one.
    static int PieceFor(int level);

    // Whether the slot is still to see the card of the level's piece.
    static bool Due(int level, int slot, const Vellmar::ComfortSettings& settings);

    bool IsShowing() const { return card && card->ActiveSelf(); }

protected:
    void Start() override;
    void Update() override;

private:
    void BoardBuilt();
    void Dismiss();

    double shownAt = 0.0;
    std::shared_ptr<float> exampleClock = std::make_shared<float>(0.0f);
};

} // namespace Content
