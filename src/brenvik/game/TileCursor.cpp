#include "brenvik/game/TileCursor.h"

#include "brenvik/board/Board.h"
#include "brenvik/board/Tile.h"
#include "brenvik/game/BrenvikMaster.h"
#include "brenvik/presentation/GameDisplayLink.h"
#include "engine/input/InputSystem.h"
#include "engine/routines/Routines.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Brenvik {

namespace {

constexpr float Pi = 3.14159265358979f;
// Within 60 degrees of the way asked, but not the neighbours at 60 that belong to the rows
// above and below.
const float ConeCosine = std::cos(59.0f * Pi / 180.0f);
// Tiles this much further than the nearest are still neighbours (rounding of screen places).
constexpr float SameDistance = 0.02f;

// Unit vectors with y pointing up the screen. Step relies on the length of 1 when it uses a dot
// product as a distance.
Engine::Vector2 Towards(TileCursor::Direction d) {
    switch (d) {
    case TileCursor::Direction::Up: return {0.0f, 1.0f};
    case TileCursor::Direction::Down: return {0.0f, -1.0f};
    case TileCursor::Direction::Left: return {-1.0f, 0.0f};
    case TileCursor::Direction::Right: return {1.0f, 0.0f};
    }
    return {};
}

bool Vertical(TileCursor::Direction d) { return d == TileCursor::Direction::Up || d == TileCursor::Direction::Down; }

} // namespace

// Takes the tile nearest the average of the screen places. For tiles at x = 0, 10 and 40 the
// average is 16.7, so the one at 10 wins. An empty list gives no start.
std::optional<GridCoord> TileCursor::Start(const std::vector<Spot>& spots) {
    if (spots.empty()) {
        return std::nullopt;
    }
    Engine::Vector2 middle;
    for (const Spot& spot : spots) {
        if (spot.coord == GridCoord{0, 0}) {
            return spot.coord;
        }
        middle += spot.screen;
    }
    middle = middle / static_cast<float>(spots.size());
    const Spot* best = &spots.front();
    for (const Spot& spot : spots) {
        // Strictly nearer, so of two equally near tiles the earlier in the list stays.
        if ((spot.screen - middle).SqrMagnitude() < (best->screen - middle).SqrMagnitude()) {
            best = &spot;
        }
    }
    return best->coord;
}

// Works in two passes: the tiles within the cone are collected while the board's spacing is
// measured, then a neighbour is chosen, or failing that a tile farther on. When there is no tile
// to go to, it returns before touching lean, so a blocked step leaves the zigzag as it was.
std::optional<GridCoord> TileCursor::Step(const std::vector<Spot>& spots, GridCoord from, Direction direction, int& lean) {
    const Spot* here = nullptr;
    for (const Spot& spot : spots) {
        if (spot.coord == from) {
            here = &spot;
        }
    }
    if (here == nullptr) {
        return std::nullopt;
    }
    const Engine::Vector2 ahead = Towards(direction);
    struct Candidate {
        const Spot* spot;
        float distance;
        float along;
        float side; // across the direction: + right of it (or above, for Left and Right)
    };
    std::vector<Candidate> candidates;
    // The board's spacing seen from here: how far the nearest tile is, whichever way.
    float spacing = std::numeric_limits<float>::max();
    for (const Spot& spot : spots) {
        const Engine::Vector2 to = spot.screen - here->screen;
        const float distance = to.Magnitude();
        // A tile at the same screen point has no direction, and would bring the spacing down to 0.
        if (spot.coord == from || distance <= 0.0f) {
            continue;
        }
        // Measured before the cone test, over tiles in all directions. Otherwise, with a hole
        // ahead, the nearest tile beyond it would set the spacing and pass for a neighbour.
        spacing = std::min(spacing, distance);
        // The dot product is distance times the cosine of the angle, so this compares angles
        // without dividing. At distance 1 a tile 60 degrees off gives 0.5, below the 0.515 needed,
        // and is dropped; one 30 degrees off gives 0.87 and stays.
        if (Engine::Vector2::Dot(to, ahead) < ConeCosine * distance) {
            continue;
        }
        const Engine::Vector2 across = Vertical(direction) ? Engine::Vector2{to.x, 0.0f} : Engine::Vector2{0.0f, to.y};
        candidates.push_back({&spot, distance, Engine::Vector2::Dot(to, ahead), Vertical(direction) ? across.x : across.y});
    }
    if (candidates.empty()) {
        return std::nullopt;
    }
    const Candidate* chosen = nullptr;
    // With a spacing of 100, tiles up to 102 away count as neighbours.
    const float neighbourhood = spacing * (1.0f + SameDistance);
    for (const Candidate& c : candidates) {
        if (c.distance > neighbourhood) {
            continue;
        }
        if (chosen == nullptr) {
            chosen = &c;
            continue;
        }
        // Two neighbours that way: the side the last step did not take (right when none did).
        const bool better = lean > 0 ? c.side < chosen->side : c.side > chosen->side;
        if (better) {
            chosen = &c;
        }
    }
    if (chosen == nullptr) {
        // No neighbour that way, only tiles beyond a hole: the one most nearly straight on,
        // a step aside counting double, so the cursor keeps to its row or column.
        const auto cost = [](const Candidate& c) { return c.along + 2.0f * std::fabs(c.side); };
        // With a spacing of 1 on a hexagonal board, going up past two missing neighbours, the tile
        // straight on at 1.73 costs 1.73, while one 1.73 up and 1 aside costs 3.73. Costs within
        // 0.001 count as equal and are settled by lean, as with two neighbours.
        for (const Candidate& c : candidates) {
            if (chosen == nullptr || cost(c) < cost(*chosen) - 1e-3f ||
                (std::fabs(cost(c) - cost(*chosen)) <= 1e-3f && (lean > 0 ? c.side < chosen->side : c.side > chosen->side))) {
                chosen = &c;
            }
        }
    }
    // Starting from 0, steps up go right (lean 1), left (lean -1), right again, and so on. A step
    // to the left or right ends the zigzag, so the next vertical step prefers the right side once
    // more.
    if (Vertical(direction)) {
        lean = chosen->side > 0.0f ? 1 : (chosen->side < 0.0f ? -1 : 0);
    } else {
        lean = 0;
    }
    return chosen->spot->coord;
}

void TileCursor::SetMaster(BrenvikMaster* value) {
    master = value;
    if (value == nullptr) {
        return;
    }
    // A new level's board: the cursor starts where a first board's does, not on whatever tile
    // of the old one it was left.
    value->BoardBuilt.AddListener(*this, [this] {
        position.reset();
        lean = 0;
    });
}

// Built anew for each request, so the places match the board and the camera at that moment.
// Without a master or a board the list is empty, and Start and Step then return nothing.
std::vector<TileCursor::Spot> TileCursor::Spots() const {
    std::vector<Spot> spots;
    const Board* board = master ? master->GetBoard() : nullptr;
    if (board == nullptr) {
        return spots;
    }
    for (const auto& [coord, tile] : board->Tiles()) {
        if (!tile) {
            continue;
        }
        if (const std::optional<Engine::Vector2> screen = ScreenOf(coord)) {
            spots.push_back({coord, *screen});
        }
    }
    return spots;
}

std::optional<Engine::Vector2> TileCursor::ScreenOf(GridCoord coord) const {
    return master ? master->WorldToScreen(Board::GridToWorld(coord)) : std::nullopt;
}

// Guards the played gestures, not the cursor's movement. Requiring NoInput keeps a played press
// from landing in the middle of a gesture the master is already following, and playing keeps two
// routines from mixing their presses and releases.
bool TileCursor::TakesInput() const {
    return master && master->AllowsInput() && !master->HasGameEnded() && !GameDisplayLink::BlocksInput() && !playing &&
           master->CurrentInputState() == BrenvikMaster::InputState::NoInput;
}

void TileCursor::ForgetLostPosition(const std::vector<Spot>& spots) {
    // A board built anew (the next level) may have no tile where the cursor stood: it starts
    // again where a new board's cursor does.
    const bool onBoard = position && std::any_of(spots.begin(), spots.end(), [this](const Spot& s) { return s.coord == *position; });
    if (position && !onBoard) {
        position.reset();
        lean = 0;
    }
}

void TileCursor::MoveCursor(Direction direction) {
    const std::vector<Spot> spots = Spots();
    ForgetLostPosition(spots);
    if (!position) {
        position = Start(spots);
    } else if (shown) {
        // While hidden, the first key only shows where the cursor is.
        if (const std::optional<GridCoord> next = Step(spots, *position, direction, lean)) {
            position = next;
        } else {
            StoppedAtEdge.Invoke();
        }
    }
    shown = position.has_value();
}

void TileCursor::SelectHere() {
    const std::vector<Spot> spots = Spots();
    ForgetLostPosition(spots);
    if (!position) {
        position = Start(spots);
    }
    const std::optional<Engine::Vector2> at = position ? ScreenOf(*position) : std::nullopt;
    shown = position.has_value();
    if (!at || !TakesInput()) {
        return;
    }
    StartRoutine(Tap(*at));
}

void TileCursor::TurnHere(bool clockwise) {
    const std::vector<Spot> spots = Spots();
    ForgetLostPosition(spots);
    if (!position) {
        position = Start(spots);
    }
    shown = position.has_value();
    if (!position || !TakesInput()) {
        return;
    }
    StartRoutine(Turn(*position, clockwise));
}

// Presses and releases at the same point one frame apart, with no movement between, so the master
// sees a tap and not a drag. The master may be gone after the wait, hence the second test.
Engine::Routine TileCursor::Tap(Engine::Vector2 at) {
    playing = true;
    master->PointerDown(at);
    co_await Engine::NextFrame();
    if (master) {
        master->PointerUp(at);
    }
    playing = false;
}

// Plays up to two gestures: a tap that selects the tile if it isn't selected yet, then a press at
// its centre with a sweep around it. The selection is read again between them, since the tap need
// not have worked.
Engine::Routine TileCursor::Turn(GridCoord coord, bool clockwise) {
    playing = true;
    const Tile* selected = Tile::Selected();
    if (selected == nullptr || Board::WorldToGrid(selected->Transform().Position()) != coord) {
        if (const std::optional<Engine::Vector2> at = ScreenOf(coord)) {
            master->PointerDown(*at);
            co_await Engine::NextFrame();
            if (!master) {
                co_return;
            }
            master->PointerUp(*at);
            co_await Engine::NextFrame();
        }
    }
    // Looked up afresh, as frames may have passed since the tap and the tile's place on the screen
    // can have changed.
    const std::optional<Engine::Vector2> centre = ScreenOf(coord);
    const Tile* now = Tile::Selected();
    if (!master || !centre || now == nullptr || Board::WorldToGrid(now->Transform().Position()) != coord) {
        // The tile refused (a locked pad flashes red): nothing to turn.
        playing = false;
        co_return;
    }
    // The sweep's size on the screen follows the board's: one world unit seen from the camera.
    const std::optional<Engine::Vector2> across = master->WorldToScreen(Board::GridToWorld(coord) + Engine::Vector3{1.0f, 0.0f, 0.0f});
    // Screen distance covered by one world unit; 40 stands in when the neighbouring point has no
    // place on the screen.
    const float unit = across ? (*across - *centre).Magnitude() : 40.0f;
    // With a tile size of 1 and 50 screen units to the world unit, the radius is 1.2 * 50 = 60. On
    // a board drawn very small the lower bound takes over, so the sweep still goes beyond the
    // master's minimum drag distance.
    const float radius = std::max(SweepRadius * Board::tileSize * unit, BrenvikMaster::MinDragDistance + 2.0f);
    // Clockwise on the screen (y up) is falling angles; seen from above that is the board's.
    const float sign = clockwise ? -1.0f : 1.0f;
    master->PointerDown(*centre);
    Engine::Vector2 at = *centre;
    // Ten passes, as both ends are included. The first moves from the centre out to the radius at
    // angle 0, and the other nine turn 5 degrees apiece, ending at 45 or, clockwise, at -45.
    for (int i = 0; i <= SweepSteps; ++i) {
        co_await Engine::NextFrame();
        if (!master) {
            co_return;
        }
        const float radians = sign * SweepDegrees * static_cast<float>(i) / static_cast<float>(SweepSteps) * Pi / 180.0f;
        const Engine::Vector2 next = *centre + Engine::Vector2{std::cos(radians), std::sin(radians)} * radius;
        // The master is given the movement since the last frame, not a place, so at must follow
        // along. The movements then add up to the point of release.
        master->PointerMoved(next - at);
        at = next;
    }
    master->PointerUp(at);
    playing = false;
}

// The order matters: a pointer press hides the cursor first, then the selection is followed, and
// the keys come last. A key pressed in the frame of a new selection thus starts from the newly
// chosen tile.
void TileCursor::Update() {
    Engine::InputSystem* input = Engine::InputSystem::Current();
    if (input == nullptr || !master) {
        return;
    }
    const Engine::InputDevices& devices = input->Devices();
    if (devices.CurrentPointer().Press().WasPressedThisFrame()) {
        shown = false;
    }
    FollowSelection();
    ReadKeys(devices);
}

void TileCursor::ReadKeys(const Engine::InputDevices& devices) {
    // A button focused by the keys has them while it can act: the cursor waits until the focus
    // is given back, or until that button is gone (a pop-up closed under it).
    Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current();
    const bool uiHasKeys = events != nullptr && events->FocusVisible() && events->FocusedButton() != nullptr;
    if (uiHasKeys || GameDisplayLink::BlocksInput() || (master && master->HasGameEnded())) {
        return;
    }
    const Engine::Keyboard* keys = devices.CurrentKeyboard();
    const Engine::Gamepad* pad = devices.CurrentGamepad();
    const auto key = [keys](Engine::Key k) { return keys != nullptr && keys->WasPressedThisFrame(k); };
    const auto button = [pad](Engine::GamepadButton b) { return pad != nullptr && pad->WasPressedThisFrame(b); };
    const auto way = [pad](Engine::Gamepad::Direction d) { return pad != nullptr && pad->DirectionPressedThisFrame(d); };
    const bool ctrl = keys != nullptr && keys->CtrlHeld();
    if (key(Engine::Key::Up) || way(Engine::Gamepad::Direction::Up)) MoveCursor(Direction::Up);
    if (key(Engine::Key::Down) || way(Engine::Gamepad::Direction::Down)) MoveCursor(Direction::Down);
    if (key(Engine::Key::Left) || way(Engine::Gamepad::Direction::Left)) MoveCursor(Direction::Left);
    if (key(Engine::Key::Right) || way(Engine::Gamepad::Direction::Right)) MoveCursor(Direction::Right);
    const bool enter = key(Engine::Key::Enter) && !(keys != nullptr && keys->AltEnterPressedThisFrame());
    if (enter || key(Engine::Key::Space) || button(Engine::GamepadButton::A)) {
        SelectHere();
    }
    if (!ctrl && (key(Engine::Key::E) || key(Engine::Key::Period) || button(Engine::GamepadButton::RightShoulder))) {
        TurnHere(true);
    }
    if (!ctrl && (key(Engine::Key::Q) || key(Engine::Key::Comma) || button(Engine::GamepadButton::LeftShoulder))) {
        TurnHere(false);
    }
}

// Compares the selected tile's grid place with the one seen last time. Clearing the selection
// leaves the cursor where it is.
void TileCursor::FollowSelection() {
    const Tile* selected = Tile::Selected();
    const std::optional<GridCoord> now =
        selected != nullptr ? std::optional<GridCoord>(Board::WorldToGrid(selected->Transform().Position())) : std::nullopt;
    if (now != lastSelected && now && !playing) {
        // Chosen by the pointer: the cursor goes along, so the keys carry on from there.
        position = now;
        lean = 0;
    }
    // Kept up to date even while a gesture is playing, so a selection seen during it isn't taken
    // for a new choice afterwards. Storing an empty selection too lets the same tile count as new
    // when it is chosen again.
    lastSelected = now;
}

void TileCursor::LateUpdate() {
    // The pointer's focus on a game button would take Enter from the board; the keys' own stays.
    Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current();
    if (events != nullptr && !events->FocusVisible() && events->CurrentSelectedGameObject() != nullptr &&
        !GameDisplayLink::BlocksInput() && master && !master->HasGameEnded()) {
        events->SetSelectedGameObject(nullptr);
    }
    PlaceRing();
}

// Visibility is worked out afresh here, so a tile that leaves the board hides the ring although
// shown and position are unchanged.
void TileCursor::PlaceRing() {
    Engine::GameObject* shownRing = ring.Get();
    if (shownRing == nullptr) {
        return;
    }
    const bool visible = shown && position.has_value() && master && master->GetBoard() != nullptr &&
                         master->GetBoard()->Tiles().Find(*position) != nullptr && !master->HasGameEnded();
    if (shownRing->ActiveSelf() != visible) {
        shownRing->SetActive(visible);
    }
    if (visible) {
        Engine::Vector3 at = Board::GridToWorld(*position);
        // The ring keeps its own height; just x and z come from the tile.
        at.y = shownRing->Transform().Position().y;
        shownRing->Transform().SetPosition(at);
    }
}

} // namespace Brenvik
