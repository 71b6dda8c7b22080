#include "brenvik/game/BrenvikMaster.h"

#include "brenvik/board/Board.h"
#include "brenvik/board/Tile.h"
#include "brenvik/board/WorldPoint.h"
#include "brenvik/game/GameAudioLink.h"
#include "brenvik/game/GameDisplayLink.h"
#include "brenvik/game/OneShotSound.h"
#include "brenvik/game/PointerLink.h"
#include "brenvik/game/LevelLoader.h"
#include "brenvik/game/Pawn.h"
#include "brenvik/game/SceneBuilder.h"
#include "brenvik/presentation/Dragonfly.h"
#include "brenvik/presentation/EnemyModelManager.h"
#include "brenvik/presentation/FinishedParticlesManager.h"
#include "brenvik/rules/Extensions.h"
#include "brenvik/rules/Puzzle.h"
#include "brenvik/rules/RotationHelper.h"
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
    if (BrenvikMaster* older = instance.Get(); older != nullptr && older != this) {
        Engine::Destroy(older->GameObject());
    }
    instance = this;
    Subscribe();
}

void BrenvikMaster::Start() {
    // An input manager made after the controller is picked up here.
    if (_inputSubscriptions.empty()) {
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

void BrenvikMaster::OnDestroy() { _inputSubscriptions.clear(); }

void BrenvikMaster::SetBoard(Board* board) { _board = board; }

void BrenvikMaster::SetSceneBuilder(SceneBuilder* builder) { _sceneBuilder = builder; }

Board* BrenvikMaster::GetBoard() const { return _board.Get(); }

Engine::Vector3 BrenvikMaster::PointerToWorld(Engine::Vector2 screen) const {
    const Engine::Camera* camera = _camera.get();
    if (camera == nullptr) {
        Engine::SceneCamera* main = Engine::SceneCamera::Main();
        camera = main != nullptr ? &main->Camera() : nullptr;
    }
    if (camera == nullptr) {
        return Engine::Vector3::Zero();
    }
    return camera->ScreenToWorldPoint({screen.x, screen.y, camera->position.y});
}

std::optional<Engine::Vector2> BrenvikMaster::WorldToScreen(Engine::Vector3 world) const {
    const Engine::Camera* camera = _camera.get();
    if (camera == nullptr) {
        Engine::SceneCamera* main = Engine::SceneCamera::Main();
        camera = main != nullptr ? &main->Camera() : nullptr;
    }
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
    _board->BuildLevel(*level, *_tilePf, _pawns);
    SetHint(HintState::None);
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

void BrenvikMaster::CollectClosestTile(Engine::Vector2 mousePos) {
    Tile* selected = Tile::Selected();
    if (selected == nullptr || !_board) {
        return;
    }
    const Engine::Vector3 p = PointerToWorld(mousePos);
    const GridCoord c = Board::WorldToGrid(selected->Transform().Position());
    const Board::PawnMap& pawns = _board->Pawns();
    const auto* found = pawns.Find(c);
    const Pawn* centre = found != nullptr ? found->Get() : nullptr;
    _closestTile = selected;
    if (centre == nullptr) {
        return;
    }
    auto tileAt = [&](GridCoord k) -> Tile* {
        const auto* tile = _board->Tiles().Find(k);
        return tile != nullptr ? tile->Get() : nullptr;
    };
    if (centre->Type() == PawnType::Chain) {
        std::vector<GridCoord> chain{c};
        RotationHelper::GetChain(pawns, c, chain);
        if (chain.size() == 1) {
            return;
        }
        for (const GridCoord member : chain) {
            if (RotationHelper::GatherNeighbours(pawns, member).Size() < 6) {
                return;
            }
        }
        float best = std::numeric_limits<float>::max();
        for (const GridCoord member : chain) {
            const float distance = Engine::Vector3::Distance(Board::GridToWorld(member), p);
            if (distance < best) {
                best = distance;
                _closestTile = tileAt(member);
            }
        }
        return;
    }
    if (centre->Type() == PawnType::Link) {
        float best = std::numeric_limits<float>::max();
        for (const auto& [coord, pawn] : pawns) {
            if (!pawn || pawn->Type() != PawnType::Link) {
                continue;
            }
            const float distance = Engine::Vector3::Distance(pawn->Transform().Position(), p);
            if (distance < best) {
                best = distance;
                _closestTile = tileAt(coord);
            }
        }
    }
}

void BrenvikMaster::OnDrag(Engine::Vector2 delta) {
    if (!InputGuard()) {
        return;
    }
    _dragDist += delta.Magnitude();
    _mousePos += delta;
    if (_inputState != InputState::NoInput && _closestTile && _dragDist >= MinDragDistance) {
        RotateWithPointer();
    }
}

void BrenvikMaster::RotateWithPointer() {
    const Engine::Vector3 p = PointerToWorld(_mousePos);
    const Engine::Vector3 dir = (p - _closestTile->Transform().Position()).Normalized();
    if (_inputState == InputState::Click) {
        _inputState = InputState::Rotate;
        _startDirection = dir;
        return;
    }
    _angle = Extensions::SignedAngleTo(WorldPoint::ToFloat3(_startDirection), WorldPoint::ToFloat3(dir),
                                       WorldPoint::ToFloat3(Engine::Vector3::Up()));
    const bool clockwise = _angle > 0.0f;
    if (std::fabs(_angle) > MinRotationAngle) {
        RotateBoard(clockwise);
        GameAudioLink::Play(OneShotSound::Move);
        _allowInput = false;
        StartRoutine(AllowNextMove());
        _inputState = InputState::NoInput;
        return;
    }
    _board->PreviewRotation(_angle, *_closestTile, clockwise);
}

void BrenvikMaster::OnDragEnd(Engine::Vector2 mousePos) {
    if (!InputGuard()) {
        return;
    }
    if (_inputState == InputState::Rotate) {
        _board->ReturnToTiles();
        _allowInput = false;
        StartRoutine(AllowNextMove());
    } else if (_inputState == InputState::Click) {
        const Engine::Vector3 p = PointerToWorld(mousePos);
        _closestTile.Reset();
        if (!_board->TrySelectTile(p)) {
            _board->ClearHighlights();
            _closestTile.Reset();
        }
    }
    _dragDist = 0.0f;
    _angle = 0.0f;
    _inputState = InputState::NoInput;
}

void BrenvikMaster::RotateBoard(bool clockwise) {
    if (!_board->Rotate(clockwise)) {
        return;
    }
    AfterMove();
}

void BrenvikMaster::AfterMove() {
    SetHint(HintState::None);
    Move.Invoke();
    std::pair<GridCoord, Pawn*> enemy;
    if (_board->CheckForDefeat(enemy)) {
        _allowInput = false;
        _gameEnded = true;
        StartRoutine(CatchFly(enemy.second));
        RemoveGameButtons.Invoke(false);
        return;
    }
    if (_board->CheckForVictory()) {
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
    if (const Tile* selected = Tile::Selected()) {
        _board->TrySelectTile(selected->Transform().Position());
    }
}

bool BrenvikMaster::TakesCommands() const {
    return _board && InputGuard() && _inputState != InputState::Rotate && _board->AllPawnsHaveStopped();
}

void BrenvikMaster::WaitForTravel() {
    _allowInput = false;
    StartRoutine(AllowNextMove());
    if (const Tile* selected = Tile::Selected()) {
        _board->TrySelectTile(selected->Transform().Position());
    }
}

bool BrenvikMaster::Undo() {
    if (_awaitingTravel && !_gameEnded) {
        _waiting = Waiting::Undo;
        return true;
    }
    const PuzzleStep* step = TakesCommands() ? _board->Undo() : nullptr;
    if (step == nullptr) {
        return false;
    }
    SetHint(HintState::None);
    if (step->restart) {
        ShowPuzzleState();
        Undone.Invoke();
        return true;
    }
    Undone.Invoke();
    WaitForTravel();
    return true;
}

bool BrenvikMaster::CanUndoDefeat() const { return _board && _gameEnded && _board->GetPuzzle().Lost(); }

bool BrenvikMaster::UndoDefeat() {
    if (!CanUndoDefeat() || _tilePf == nullptr) {
        return false;
    }
    // The catch and the pop-up's timeline stop here; the board stands again as it was.
    StopAllRoutines();
    _waiting = Waiting::Nothing;
    _awaitingTravel = false;
    EnemyModelManager* manager = EnemyModelManager::Instance();
    if (manager != nullptr) {
        manager->ClearData();
        if (_animatedEnemy != nullptr) {
            manager->SetAnimatedModel(*_animatedEnemy);
        }
    }
    if (!_board->UndoDefeat(*_tilePf, _pawns)) {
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
    SetHint(HintState::None);
}

bool BrenvikMaster::ShowPuzzleState() {
    if (!_board || _tilePf == nullptr) {
        return false;
    }
    if (EnemyModelManager* manager = EnemyModelManager::Instance()) {
        manager->ClearData();
        if (_animatedEnemy != nullptr) {
            manager->SetAnimatedModel(*_animatedEnemy);
        }
    }
    return _board->ShowState(*_tilePf, _pawns);
}

bool BrenvikMaster::Restart() {
    if (!_board || _tilePf == nullptr) {
        return false;
    }
    const bool fromDefeat = CanUndoDefeat();
    if (!fromDefeat && !TakesCommands()) {
        return false;
    }
    if (fromDefeat) {
        StopAllRoutines();
        _waiting = Waiting::Nothing;
        _awaitingTravel = false;
    }
    if (!_board->Restart()) {
        return false;
    }
    ShowPuzzleState();
    if (fromDefeat) {
        ResumeAfterDefeat();
    }
    SetHint(HintState::None);
    Restarted.Invoke();
    return true;
}

bool BrenvikMaster::Redo() {
    if (_awaitingTravel && !_gameEnded) {
        _waiting = Waiting::Redo;
        return true;
    }
    const PuzzleStep* step = TakesCommands() ? _board->Redo() : nullptr;
    if (step == nullptr) {
        return false;
    }
    if (step->restart) {
        ShowPuzzleState();
        SetHint(HintState::None);
        Restarted.Invoke();
        return true;
    }
    GameAudioLink::Play(OneShotSound::Move);
    _allowInput = false;
    StartRoutine(AllowNextMove());
    AfterMove();
    return true;
}

bool BrenvikMaster::CanUndo() const { return _board && _board->GetPuzzle().CanUndo(); }

bool BrenvikMaster::CanRedo() const { return _board && _board->GetPuzzle().CanRedo(); }

int BrenvikMaster::MovesMade() const { return _board ? static_cast<int>(_board->GetPuzzle().MovesMade()) : 0; }

int BrenvikMaster::FewestMoves() const { return _board ? _board->FewestMoves() : 0; }

const PlayerMove* BrenvikMaster::ShownHint() const {
    return _hintState == HintState::Showing && _hint ? &*_hint : nullptr;
}

bool BrenvikMaster::ShowHint() {
    if (!_board || _gameEnded || GameDisplayLink::BlocksInput()) {
        return false;
    }
    if (_hintState == HintState::Showing || _hintState == HintState::Searching) {
        _hintShownAt = Engine::Time::Now();
        return true;
    }
    const Puzzle& puzzle = _board->GetPuzzle();
    _hintSearch = std::make_unique<PuzzleSolver>(puzzle.State(), puzzle.Finish());
    SetHint(HintState::Searching);
    return true;
}

void BrenvikMaster::SetHint(HintState state) {
    if (state != HintState::Searching) {
        _hintSearch.reset();
    }
    if (state == _hintState) {
        return;
    }
    _hintState = state;
    _hintShownAt = Engine::Time::Now();
    HintChanged.Invoke();
}

void BrenvikMaster::Update() {
    if (_hintState == HintState::Searching && _hintSearch) {
        // Searched a slice a frame, so the board keeps moving while the answer is found.
        switch (_hintSearch->Advance(hintExpansionsPerFrame)) {
        case PuzzleSolver::Status::Searching:
            return;
        case PuzzleSolver::Status::Solved:
            _hint = _hintSearch->Solution().front();
            Engine::Log::Info("BrenvikMaster: hint " + _hint->ToText());
            SetHint(HintState::Showing);
            return;
        default:
            SetHint(HintState::NoWayForward);
            return;
        }
    }
    if (_hintState != HintState::None && Engine::Time::Now() - _hintShownAt >= hintSeconds) {
        SetHint(HintState::None);
    }
}

Engine::Routine BrenvikMaster::AllowNextMove() {
    _awaitingTravel = true;
    co_await Engine::WaitUntil([this] { return !_board || _board->AllPawnsHaveStopped(); });
    _allowInput = !_gameEnded;
    _awaitingTravel = false;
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
        if (!enemy || !_board) {
            co_return;
        }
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
