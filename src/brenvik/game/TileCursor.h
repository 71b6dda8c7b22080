#pragma once

#include "brenvik/rules/GridCoord.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <optional>
#include <vector>

namespace Engine {
class InputDevices;
}

namespace Brenvik {

class BrenvikMaster;

// Play without a pointer: a cursor on the board moved by the arrow keys or a pad, selecting its
// tile with Enter, Space or A and turning its ring with E or '.' (clockwise) and Q or ','
// (counter-clockwise), or the pad's right and left shoulders. Taps and turns are played into
// the controller as a finger would make them (a press on the tile, a short sweep around it), so
// they show the same preview travel, make the same sounds and commit the same way as a drag.
//
// The ring object is shown on the cursor's tile once the keys or a pad are used, and hidden
// again when the pointer presses; a tile chosen by the pointer brings the cursor along. A new
// level's board puts the cursor back where a first board has it.
class TileCursor : public Engine::Behaviour {
public:
    enum class Direction { Up, Down, Left, Right };

    // A tile and where its centre is on the screen.
    struct Spot {
        GridCoord coord;
        Engine::Vector2 screen;
    };

    // Where the cursor starts: (0,0) when the board has it, else the tile nearest the middle.
    static std::optional<GridCoord> Start(const std::vector<Spot>& spots);
    // The tile the cursor moves to that way, or none at the board's edge: a neighbour less
    // than 60 degrees off the direction (so Left and Right keep to their row), else, past a
    // hole, the tile beyond most nearly straight on. Up and Down have two neighbours, up-left
    // and up-right: lean remembers which side the last such step went (-1 left, +1 right,
    // 0 none) and the next takes the other, so repeated steps run straight up the screen.
    static std::optional<GridCoord> Step(const std::vector<Spot>& spots, GridCoord from, Direction direction, int& lean);

    Engine::Handle<Engine::GameObject> ring;
    // A key asked to go past the board's edge: nothing moved, which a player who cannot see the
    // ring would otherwise take for a lost key press.
    Engine::Event<> StoppedAtEdge;
    // How far out the turning sweep runs, in tile sizes, and how far it turns (past the
    // controller's commit angle), in how many frames.
    static constexpr float SweepRadius = 1.2f;
    static constexpr float SweepDegrees = 45.0f;
    static constexpr int SweepSteps = 9;

    void SetMaster(BrenvikMaster* value);
    std::optional<GridCoord> Position() const { return position; }
    bool Shown() const { return shown; }
    // Whether keys reach the board now: not while a cover, a pop-up or a move is in the way.
    bool TakesInput() const;
    // What a key or button would do, for tests and for whoever maps other input.
    void MoveCursor(Direction direction);
    void SelectHere();
    void TurnHere(bool clockwise);

protected:
    void Update() override;
    void LateUpdate() override;

private:
    std::vector<Spot> Spots() const;
    std::optional<Engine::Vector2> ScreenOf(GridCoord coord) const;
    void ForgetLostPosition(const std::vector<Spot>& spots);
    void ReadKeys(const Engine::InputDevices& devices);
    void FollowSelection();
    Engine::Routine Tap(Engine::Vector2 at);
    Engine::Routine Turn(GridCoord coord, bool clockwise);
    void PlaceRing();

    Engine::Handle<BrenvikMaster> master;
    std::optional<GridCoord> position;
    int lean = 0;
    bool shown = false;
    bool playing = false;
    // The selection the cursor last saw, to tell the pointer's choices from its own.
    std::optional<GridCoord> lastSelected;
};

} // namespace Brenvik
