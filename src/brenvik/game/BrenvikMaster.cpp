#include "brenvik/game/BrenvikMaster.h"

#include "brenvik/board/Board.h"
#include "brenvik/board/Tile.h"
#include "brenvik/board/WorldPoint.h"
#include "brenvik/game/GameAudioLink.h"
#include "brenvik/game/GameDisplayLink.h"
#include "brenvik/game/LevelLoader.h"
#include "brenvik/game/Pawn.h"
#include "brenvik/game/SceneBuilder.h"
#include "brenvik/presentation/Dragonfly.h"
#include "brenvik/presentation/EnemyModelManager.h"
#include "brenvik/presentation/FinishedParticlesManager.h"
#include "brenvik/rules/Extensions.h"
#include "brenvik/rules/RotationHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "vellmar/input/GlobalInputManager.h"
#include "vellmar/state/GameManager.h"

#include <cmath>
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
    Vellmar::GlobalInputManager* input = Vellmar::GlobalInputManager::Current();
    if (input == nullptr) {
        Engine::Log::Warning("BrenvikMaster: no input manager to listen to yet");
        return;
    }
    _inputSubscriptions.push_back(input->PointerDownEvent.AddListener([this](Engine::Vector2 p) { OnDragBegin(p); }));
    _inputSubscriptions.push_back(input->PointerDeltaEvent.AddListener([this](Engine::Vector2 d) { OnDrag(d); }));
    _inputSubscriptions.push_back(input->PointerUpEvent.AddListener([this](Engine::Vector2 p) { OnDragEnd(p); }));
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
        GameAudioLink::Play(0);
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

Engine::Routine BrenvikMaster::AllowNextMove() {
    co_await Engine::WaitUntil([this] { return !_board || _board->AllPawnsHaveStopped(); });
    _allowInput = !_gameEnded;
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
    if (isVictory) {
        co_await Vellmar::GameManager::waitFor2s;
        ShowWinPopup.Invoke();
    } else {
        co_await Vellmar::GameManager::waitFor250Ms;
        ShowLostPopup.Invoke();
    }
}

} // namespace Brenvik
