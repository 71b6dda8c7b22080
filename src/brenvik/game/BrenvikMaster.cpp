/*
 * Turns pointer input and commands into moves of a puzzle session and has the board show the
 * result. A tap selects a tile; a drag previews a turn and plays it once the angle is large
 * enough. The session judges and records each move before the board shows it, so the two must
 * advance or be rebuilt together. Input is shut while pads travel and after the game ends;
 * AllowNextMove opens it again and runs an undo or redo asked for in the meantime. A win or a loss
 * leads through timed routines to its pop-up event.
 */
#include "brenvik/game/BrenvikMaster.h"

#include "brenvik/board/Board.h"
#include "brenvik/board/Pawn.h"
#include "brenvik/board/Tile.h"
#include "brenvik/board/WorldPoint.h"
#include "brenvik/game/LevelLoader.h"
#include "brenvik/game/PointerLink.h"
#include "brenvik/game/SceneBuilder.h"
#include "brenvik/presentation/Dragonfly.h"
#include "brenvik/presentation/EnemyModelManager.h"
#include "brenvik/presentation/FinishedParticlesManager.h"
#include "brenvik/presentation/GameAudioLink.h"
#include "brenvik/presentation/GameDisplayLink.h"
#include "brenvik/presentation/OneShotSound.h"
#include "brenvik/rules/Extensions.h"
#include "brenvik/rules/Puzzle.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <utility>
#include <limits>

namespace Brenvik {

Engine::Handle<BrenvikMaster> BrenvikMaster::instance;

void BrenvikMaster::Awake() {
    // The newest controller takes over, and an older one still alive is destroyed along with its
    // object.
    if (BrenvikMaster* older = instance.Get(); older != nullptr && older != this) {
        Engine::Destroy(older->GameObject());
    }
    instance = this;
    Subscribe();
}

void BrenvikMaster::Start() {
    // An input manager made after the controller is picked up here.
    if (_inputSubscriptions.empty()) {
        // Tried again only when nothing is subscribed: listening twice would count each drag delta
        // double.
        Subscribe();
    }
}

void BrenvikMaster::Subscribe() {
    PointerLink* input = PointerLink::current;
    if (input == nullptr) {
        Engine::Log::Warning("BrenvikMaster: no input manager to listen to yet");
        return;
    }
    _inputSubscriptions.push_back(input->PointerDown().AddListener([this](Engine::Vector2 p) { OnDragBegin(p); }));
    _inputSubscriptions.push_back(input->PointerDelta().AddListener([this](Engine::Vector2 d) { OnDrag(d); }));
    _inputSubscriptions.push_back(input->PointerUp().AddListener([this](Engine::Vector2 p) { OnDragEnd(p); }));
}

// The listeners capture this controller, so their subscriptions are given up along with it.
void BrenvikMaster::OnDestroy() { _inputSubscriptions.clear(); }

void BrenvikMaster::SetBoard(Board* board) {
    _board = board;
    GiveBoardItsPieces();
}

// Called both when the board is set and when the templates arrive, as either may come first; the
// later call gives the board the full set.
void BrenvikMaster::GiveBoardItsPieces() {
    if (_board) {
        _board->SetPieces({_tilePf, _pawns, _enemy, &Transform()});
    }
}

void BrenvikMaster::SetSceneBuilder(SceneBuilder* builder) { _sceneBuilder = builder; }

Board* BrenvikMaster::GetBoard() const { return _board.Get(); }

const Engine::Camera* BrenvikMaster::ViewCamera() const {
    if (_camera) {
        return _camera.get();
    }
    Engine::SceneCamera* main = Engine::SceneCamera::Main();
    return main != nullptr ? &main->Camera() : nullptr;
}

Engine::Vector3 BrenvikMaster::PointerToWorld(Engine::Vector2 screen) const {
    const Engine::Camera* camera = ViewCamera();
    if (camera == nullptr) {
        return Engine::Vector3::Zero();
    }
    // The depth passed is the camera's height, so with a camera looking straight down the point
    // falls on the plane y = 0.
    return camera->ScreenToWorldPoint({screen.x, screen.y, camera->position.y});
}

std::optional<Engine::Vector2> BrenvikMaster::WorldToScreen(Engine::Vector3 world) const {
    const Engine::Camera* camera = ViewCamera();
    if (camera == nullptr) {
        return std::nullopt;
    }
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return Engine::Vector2{screen.x, screen.y};
}

void BrenvikMaster::AssetsLoaded(const Engine::Template& tilePf, std::vector<const Engine::Template*> pawns,
                                 const Engine::Template* enemy, const std::vector<const Engine::Template*>& objects,
                                 const Engine::Template* animatedEnemy) {
    _tilePf = &tilePf;
    _pawns = std::move(pawns);
    _enemy = enemy;
    _animatedEnemy = animatedEnemy;
    // The board must have the new templates before BuildBoard asks it to make anything from them.
    GiveBoardItsPieces();
    if (_sceneBuilder) {
        _sceneBuilder->BuildScene(objects);
    }
    BuildBoard();
}

void BrenvikMaster::BuildBoard() {
    LevelLoader* loader = LevelLoader::Instance();
    const auto level = loader != nullptr ? loader->LoadLevel() : std::nullopt;
    if (!level || !_board || _tilePf == nullptr) {
        // The loader has already said why; a scene without a level stays empty and inert.
        Engine::Log::Error("BrenvikMaster: no board built");
        return;
    }
    if (EnemyModelManager* manager = EnemyModelManager::Instance(); manager != nullptr && _animatedEnemy != nullptr) {
        manager->SetAnimatedModel(*_animatedEnemy);
    }
    _allowInput = true;
    _gameEnded = false;
    // The session is replaced only once the board has accepted the level, so rules and scene start
    // from the same record.
    if (_board->BuildLevel(*level)) {
        _session = PuzzleSession(*level);
    }
    DropHint();
    BoardBuilt.Invoke();
}

void BrenvikMaster::ClearBoard() {
    if (_board) {
        _board->ClearLevel();
    }
    if (EnemyModelManager* manager = EnemyModelManager::Instance()) {
        manager->ClearData();
    }
}

bool BrenvikMaster::InputGuard() const { return _allowInput && !GameDisplayLink::BlocksInput(); }

void BrenvikMaster::OnDragBegin(Engine::Vector2 mousePos) {
    if (!InputGuard()) {
        return;
    }
    _dragDist = 0.0f;
    _angle = 0.0f;
    if (Tile::Selected() != nullptr) {
        CollectClosestTile(mousePos);
    }
    _inputState = InputState::Click;
    _mousePos = mousePos;
}

// Picks the tile a drag will turn about: of the centres the session offers for the selected tile,
// the one nearest the pointer. With centres 1.2 and 0.7 units away, the second wins. If none
// qualifies, the selected tile itself remains.
void BrenvikMaster::CollectClosestTile(Engine::Vector2 mousePos) {
    Tile* selected = Tile::Selected();
    if (selected == nullptr || !_board) {
        return;
    }
    _closestTile = selected;
    const GridCoord chosen = Board::WorldToGrid(selected->Transform().Position());
    const PawnType* kind = _session.GetPuzzle().State().Find(chosen);
    const bool linked = kind != nullptr && *kind == PawnType::Link;
    const Engine::Vector3 p = PointerToWorld(mousePos);
    float best = std::numeric_limits<float>::max();
    for (const GridCoord centre : _session.TurnCentres(chosen)) {
        // A linked pad is measured where it is shown, a chain's member at its tile.
        const Pawn* pawn = _board->ShownPawnAt(centre);
        if (linked && pawn == nullptr) {
            continue;
        }
        const float distance = Engine::Vector3::Distance(linked ? pawn->Transform().Position() : Board::GridToWorld(centre), p);
        if (distance < best) {
            best = distance;
            const auto* tile = _board->Tiles().Find(centre);
            // A centre without a tile leaves the handle empty, and OnDrag then starts no turn.
            _closestTile = tile != nullptr ? tile->Get() : nullptr;
        }
    }
}

void BrenvikMaster::OnDrag(Engine::Vector2 delta) {
    if (!InputGuard()) {
        return;
    }
    _dragDist += delta.Magnitude();
    // Drag events carry only differences, so the pointer's position is summed up from the press
    // onwards.
    _mousePos += delta;
    // Below the minimum distance the gesture stays a click, so a slightly unsteady tap still
    // selects a tile.
    if (_inputState != InputState::NoInput && _closestTile && _dragDist >= MinDragDistance) {
        RotateWithPointer();
    }
}

void BrenvikMaster::RotateWithPointer() {
    const Engine::Vector3 p = PointerToWorld(_mousePos);
    const Engine::Vector3 dir = (p - _closestTile->Transform().Position()).Normalized();
    // The first call past the distance only records the direction. Angles count from there, so the
    // preview starts at zero instead of jumping by whatever was dragged before.
    if (_inputState == InputState::Click) {
        _inputState = InputState::Rotate;
        _startDirection = dir;
        return;
    }
    _angle = Extensions::SignedAngleTo(WorldPoint::ToFloat3(_startDirection), WorldPoint::ToFloat3(dir),
                                       WorldPoint::ToFloat3(Engine::Vector3::Up()));
    const bool clockwise = _angle > 0.0f;
    if (std::fabs(_angle) > MinRotationAngle) {
        Rotate(clockwise);
        GameAudioLink::Play(OneShotSound::Move);
        // Shut until the pads arrive. If the move just played ended the game, AllowNextMove sees
        // _gameEnded and leaves input shut.
        _allowInput = false;
        StartRoutine(AllowNextMove());
        // Makes the rest of this drag count for nothing: one press can play at most one turn, and
        // the next needs a new press.
        _inputState = InputState::NoInput;
        return;
    }
    std::vector<GridCoord> pivots;
    const PlayerMove move{Board::WorldToGrid(_closestTile->Transform().Position()), clockwise};
    // When the puzzle has no plan for the turn, the pads stay as last shown.
    if (const auto planned = _session.GetPuzzle().Plan(move, pivots)) {
        _board->PreviewRotation(_angle, *planned, pivots);
    }
}

void BrenvikMaster::OnDragEnd(Engine::Vector2 mousePos) {
    if (!InputGuard()) {
        return;
    }
    // A turn released before reaching the angle is not played; the pads go back to their tiles,
    // with input shut while they travel.
    if (_inputState == InputState::Rotate) {
        _board->ReturnToTiles();
        _allowInput = false;
        StartRoutine(AllowNextMove());
    } else if (_inputState == InputState::Click) {
        const Engine::Vector3 p = PointerToWorld(mousePos);
        _closestTile.Reset();
        if (!SelectTile(p)) {
            _board->ClearHighlights();
            _closestTile.Reset();
        }
    }
    _dragDist = 0.0f;
    _angle = 0.0f;
    _inputState = InputState::NoInput;
}

bool BrenvikMaster::SelectTile(Engine::Vector3 world) {
    const GridCoord chosen = Board::WorldToGrid(world);
    // The session judges the choice and the board shows the verdict. Without a board the session
    // is not asked at all.
    return _board && _board->ShowChoice(chosen, _session.Choose(chosen));
}

bool BrenvikMaster::Rotate(bool clockwise) {
    const Tile* selected = Tile::Selected();
    if (!_board || selected == nullptr) {
        return false;
    }
    // The session goes first: a null step means the move was refused, and nothing on the board is
    // changed.
    const PuzzleStep* step = _session.Play({Board::WorldToGrid(selected->Transform().Position()), clockwise});
    if (step == nullptr) {
        return false;
    }
    _board->ShowForward(*step);
    AfterMove();
    return true;
}

// Common end of a played and a redone move. The hint was for the position before it, so it is
// dropped first; Move is raised ahead of the events that announce an ended game.
void BrenvikMaster::AfterMove() {
    DropHint();
    Move.Invoke();
    const PuzzleSession::Status status = _session.CurrentStatus();
    if (status == PuzzleSession::Status::Lost) {
        _allowInput = false;
        // The flag outlasts the travel: without it, AllowNextMove would open input again as soon
        // as the pads stopped.
        _gameEnded = true;
        const auto catcher = _session.GetPuzzle().Catcher();
        StartRoutine(CatchFly(catcher ? _board->ShownPawnAt(*catcher) : nullptr));
        RemoveGameButtons.Invoke(false);
        return;
    }
    if (status == PuzzleSession::Status::Won) {
        if (FinishedParticlesManager* particles = FinishedParticlesManager::Instance()) {
            particles->PlayAnim();
        }
        _allowInput = false;
        _gameEnded = true;
        if (Dragonfly* dragonfly = Dragonfly::Instance()) {
            dragonfly->SetEnd();
        }
        RemoveGameButtons.Invoke(true);
        StartRoutine(GameEnded(true));
        return;
    }
    // The selection outlives the move, but what it may do can have changed, so the same tile is
    // judged again in the new position.
    if (const Tile* selected = Tile::Selected()) {
        SelectTile(selected->Transform().Position());
    }
}

// A drag in progress has pads off their tiles, so commands are refused then as well as while pads
// travel.
bool BrenvikMaster::TakesCommands() const {
    return _board && InputGuard() && _inputState != InputState::Rotate && _board->AllPawnsHaveStopped();
}

void BrenvikMaster::WaitForTravel() {
    _allowInput = false;
    StartRoutine(AllowNextMove());
    if (const Tile* selected = Tile::Selected()) {
        SelectTile(selected->Transform().Position());
    }
}

bool BrenvikMaster::Undo() {
    if (_awaitingTravel && !_gameEnded) {
        // During travel the request is kept, and true means accepted, not yet done. There is room
        // for one: an undo followed by a redo leaves only the redo to run.
        _waiting = Waiting::Undo;
        return true;
    }
    const PuzzleStep* step = TakesCommands() ? _session.Undo() : nullptr;
    if (step == nullptr) {
        return false;
    }
    FollowHint();
    // A restart covers the whole board, so it is built again in place; nothing travels and no wait
    // is started.
    if (step->restart) {
        ShowPuzzleState();
        Undone.Invoke();
        return true;
    }
    _board->ShowBackward(*step);
    Undone.Invoke();
    WaitForTravel();
    return true;
}

bool BrenvikMaster::CanUndoDefeat() const {
    return _board && _gameEnded && _session.CurrentStatus() == PuzzleSession::Status::Lost;
}

bool BrenvikMaster::UndoDefeat() {
    if (!CanUndoDefeat() || _tilePf == nullptr) {
        return false;
    }
    // The catch and the pop-up's timeline stop here; the board stands again as it was.
    StopAllRoutines();
    // AllowNextMove may have been among the stopped routines and can no longer clear these. Left
    // set, _awaitingTravel would make each later undo or redo queue up for a wait that never ends.
    _waiting = Waiting::Nothing;
    _awaitingTravel = false;
    // The catch has changed too much on screen to travel back: the board is built again.
    if (_session.Undo() == nullptr || !ShowPuzzleState()) {
        return false;
    }
    ResumeAfterDefeat();
    Undone.Invoke();
    return true;
}

void BrenvikMaster::ResumeAfterDefeat() {
    _gameEnded = false;
    _allowInput = true;
    _inputState = InputState::NoInput;
    DropHint();
}

bool BrenvikMaster::ShowPuzzleState() {
    if (!_board || _tilePf == nullptr) {
        return false;
    }
    // The manager's records belong to the pawns about to be replaced, so they are cleared before
    // ShowState; enemies made afterwards connect under new indices.
    if (EnemyModelManager* manager = EnemyModelManager::Instance()) {
        manager->ClearData();
        if (_animatedEnemy != nullptr) {
            manager->SetAnimatedModel(*_animatedEnemy);
        }
    }
    return _board->ShowState(_session.GetPuzzle(), _session.FewestMoves());
}

bool BrenvikMaster::Restart() {
    if (!_board || _tilePf == nullptr) {
        return false;
    }
    // Read before the session restarts, since restarting can change the status this depends on.
    const bool fromDefeat = CanUndoDefeat();
    // After a defeat input is shut and TakesCommands would refuse, so that case is let through
    // separately.
    if (!fromDefeat && !TakesCommands()) {
        return false;
    }
    if (fromDefeat) {
        StopAllRoutines();
        _waiting = Waiting::Nothing;
        _awaitingTravel = false;
    }
    if (!_session.Restart()) {
        return false;
    }
    ShowPuzzleState();
    if (fromDefeat) {
        ResumeAfterDefeat();
    }
    FollowHint();
    Restarted.Invoke();
    return true;
}

bool BrenvikMaster::Redo() {
    if (_awaitingTravel && !_gameEnded) {
        _waiting = Waiting::Redo;
        return true;
    }
    const PuzzleStep* step = TakesCommands() ? _session.Redo() : nullptr;
    if (step == nullptr) {
        return false;
    }
    if (step->restart) {
        ShowPuzzleState();
        FollowHint();
        Restarted.Invoke();
        return true;
    }
    _board->ShowForward(*step);
    GameAudioLink::Play(OneShotSound::Move);
    _allowInput = false;
    // Shuts input for the travel as a dragged turn does; AfterMove below may still find that the
    // redone move ends the game.
    StartRoutine(AllowNextMove());
    AfterMove();
    return true;
}

bool BrenvikMaster::CanUndo() const { return _board && _session.CanUndo(); }

bool BrenvikMaster::CanRedo() const { return _board && _session.CanRedo(); }

int BrenvikMaster::MovesMade() const { return _board ? _session.MovesMade() : 0; }

int BrenvikMaster::FewestMoves() const { return _board ? _session.FewestMoves() : 0; }

const PlayerMove* BrenvikMaster::ShownHint() const { return _session.ShownHint(); }

bool BrenvikMaster::ShowHint() {
    if (!_board || _gameEnded || GameDisplayLink::BlocksInput()) {
        return false;
    }
    // Asking again while a hint is shown or searched for only renews its time; the search is not
    // started over.
    if (_session.CurrentHintState() == HintState::Showing || _session.CurrentHintState() == HintState::Searching) {
        _hintShownAt = Engine::Time::Now();
        return true;
    }
    _session.AskForHint();
    FollowHint();
    return true;
}

void BrenvikMaster::DropHint() {
    _session.DropHint();
    FollowHint();
}

void BrenvikMaster::FollowHint() {
    // Compares with the state last announced, so HintChanged is raised once per change, and
    // calling this when nothing has changed is harmless.
    if (_session.CurrentHintState() == _hintFollowed) {
        return;
    }
    _hintFollowed = _session.CurrentHintState();
    _hintShownAt = Engine::Time::Now();
    HintChanged.Invoke();
}

void BrenvikMaster::Update() {
    if (_session.CurrentHintState() == HintState::Searching) {
        // Searched a slice a frame, so the board keeps moving while the answer is found.
        if (_session.AdvanceHint(hintExpansionsPerFrame)) {
            if (const PlayerMove* hint = _session.ShownHint()) {
                Engine::Log::Info("BrenvikMaster: hint " + hint->ToText());
            }
            FollowHint();
        }
        // A search still running is not subject to the time limit below, which counts from the
        // last change of state or renewed request.
        return;
    }
    // Applies to whatever state the search ended in, not just a hint on show, so an answer without
    // a move lapses too.
    if (_session.CurrentHintState() != HintState::None && Engine::Time::Now() - _hintShownAt >= hintSeconds) {
        DropHint();
    }
}

Engine::Routine BrenvikMaster::AllowNextMove() {
    _awaitingTravel = true;
    // A board that has gone also ends the wait; otherwise the routine would wait for pads that no
    // longer exist.
    co_await Engine::WaitUntil([this] { return !_board || _board->AllPawnsHaveStopped(); });
    _allowInput = !_gameEnded;
    _awaitingTravel = false;
    // Input is open and _awaitingTravel cleared by now, or the call below would only queue itself
    // again. The request is taken out first, because that call can start a new travel with a
    // request of its own.
    const Waiting waiting = std::exchange(_waiting, Waiting::Nothing);
    if (waiting == Waiting::Undo) {
        Undo();
    } else if (waiting == Waiting::Redo) {
        Redo();
    }
}

Engine::Routine BrenvikMaster::CatchFly(Engine::Handle<Pawn> enemy) {
    // The same microsecond of rounding the scheduler forgives, so 30 steps of 1/60 s are 0.5 s.
    const double until = Engine::Time::Now() + catchTurnSeconds - 1e-6;
    while (Engine::Time::Now() < until) {
        // The pawn or the board may be destroyed between frames, so both handles are tested after
        // each wait.
        if (!enemy || !_board) {
            co_return;
        }
        // Each call turns the enemy only part of the way, so it is repeated every frame for the
        // length of the turn.
        enemy->LookAtPosition(_board->PlayerPos());
        co_await Engine::NextFrame();
    }
    if (!enemy) {
        co_return;
    }
    if (EnemyModelManager* manager = EnemyModelManager::Instance()) {
        manager->CatchFly(enemy->Index());
    }
    if (Dragonfly* dragonfly = Dragonfly::Instance()) {
        dragonfly->Die(enemy->Index(), enemy->Transform().Position());
    }
    StartRoutine(GameEnded(false));
}

// The selection and highlights go at once, the pop-up only after the wait. Undoing a defeat during
// that wait stops this routine, so its pop-up is not raised.
Engine::Routine BrenvikMaster::GameEnded(bool isVictory) {
    Tile::ClearSelection();
    if (_board) {
        _board->ClearHighlights();
    }
    // One wait whose length the outcome picks (clang 14 fails to compile a co_await in both arms).
    co_await Engine::WaitForSeconds(static_cast<float>(isVictory ? winPopupSeconds : losePopupSeconds));
    if (isVictory) {
        ShowWinPopup.Invoke();
    } else {
        ShowLostPopup.Invoke();
    }
}

} // namespace Brenvik
