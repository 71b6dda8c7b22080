#pragma once

#include "engine/math/Vector2.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// What scripted input asks of the running program. The engine knows no buttons of the game,
// no board and no puzzle, so whoever does (the UI, the game's content) answers here; a query
// left empty makes the commands that need it fail with a message saying what is missing.
struct ScriptQueries {
    struct Button {
        Vector2 centre; // screen pixels, origin bottom-left
        // Takes input now: interactable, and a tap on its centre would reach it (nothing
        // covers it).
        bool interactable = true;
    };

    // The button of the active object with that name; nothing when there is none.
    std::function<std::optional<Button>(const std::string& name)> findButton;
    // The text shown by the text element of the object with that name.
    std::function<std::optional<std::string>(const std::string& name)> findText;
    // The current save slot's stars for a level: -1 while locked, 0 open, 1 to 3 won; nothing
    // while no slot is chosen or there is no such level.
    std::function<std::optional<int>(int level)> levelStars;
    // "won", "lost" or "playing"; nothing while no puzzle is running.
    std::function<std::optional<std::string>()> puzzleState;
    // The screen point of a tile's centre (the board's world mapping seen by the main camera);
    // nothing while there is no board.
    std::function<std::optional<Vector2>(int q, int r)> tileToScreen;
    // Whether the board has a tile there; empty: every coordinate counts as one.
    std::function<bool(int q, int r)> hasTile;
    // Whether the board takes input now (not while pawns travel after a move); taptile and
    // rotate wait for it. Empty: always.
    std::function<bool()> boardReady;
    // The move the game's hint shows now, as a tile and a direction; nothing while none shows.
    struct Hint {
        int q = 0;
        int r = 0;
        bool clockwise = true;
    };
    std::function<std::optional<Hint>()> shownHint;
    // Whether the element of that name is on screen for a player: shown (active, fully visible,
    // not covered at its centre by another element), hidden (none active, faded out or
    // covered), or partly (fading); with what was found, for messages.
    struct Presence {
        enum class State { Shown, Hidden, Partly };
        State state = State::Hidden;
        std::string found;
    };
    std::function<Presence(const std::string& name)> presence;
    // Writes the next drawn frame to the file; false when it cannot.
    std::function<bool(const std::string& path)> screenshot;
    // Whether the music put out sound above silence within the last second; nothing where
    // no mixer plays.
    std::function<std::optional<bool>()> musicPlaying;
    // Writes what the interface shows now, element by element, to the file; false when it cannot.
    std::function<bool(const std::string& path)> layout;
    // What does not fit in the interface shown now, one line each; touch also counts buttons
    // too small for a finger.
    std::function<std::vector<std::string>(bool touch)> layoutProblems;
    // The announcements numbered from `from` on that are still kept, and the number the next
    // one will have.
    struct Said {
        std::vector<std::string> texts;
        std::uint64_t next = 0;
    };
    std::function<Said(std::uint64_t from)> said;
    // The active scene's name; empty: the current runtime's.
    std::function<std::string()> activeScene;
};

} // namespace Engine
