#pragma once

#include "brenvik/rules/HexGeometry.h"
#include "brenvik/rules/PlayerMove.h"
#include "brenvik/rules/PuzzleSession.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class Camera;
class Template;
}

namespace Brenvik {

class Board;
class Pawn;
class SceneBuilder;
class Tile;

// Runs one game of the puzzle scene: builds the board from the loaded templates, turns pointer
// presses, drags and releases into tile choices, previews and moves for the session it owns,
// shows what the session says after each move (the catch, the end of the game) and tells the
// display through its events. Undo, redo and the hint are public so any input (buttons, keys,
// a game controller) reaches the same place.
class BrenvikMaster : public Engine::Behaviour {
public:
    enum class InputState { NoInput = 0, Click = 1, Rotate = 2 };
    using HintState = PuzzleSession::HintState;

    static constexpr float MaxRotationAngle = HexGeometry::turnDegrees;
    static constexpr float MinRotationAngle = 30.0f;
    static constexpr float MinDragDistance = 10.0f;
    static constexpr double catchTurnSeconds = 0.5;
    static constexpr double winPopupSeconds = 2.0;
    static constexpr double losePopupSeconds = 0.25;
    static constexpr double hintSeconds = 5.0;
    // Positions the hint's search expands each frame: small enough never to stall one.
    static constexpr std::size_t hintExpansionsPerFrame = 500;

    static BrenvikMaster* Instance() { return instance.Get(); }

    Engine::Event<> Move;
    Engine::Event<bool> RemoveGameButtons;
    Engine::Event<> ShowWinPopup;
    Engine::Event<> ShowLostPopup;
    Engine::Event<> Undone;
    // The board went back to its start, by a restart or by redoing one.
    Engine::Event<> Restarted;
    // A level's board stands, at the start and after each shuffle to the next level.
    Engine::Event<> BoardBuilt;
    // The hint appeared, vanished, or found no way to win from here.
    Engine::Event<> HintChanged;

    // Scene data: the board, the decoration's builder and the camera that looks down on the
    // board (the scene's main camera when none is set).
    void SetBoard(Board* board);
    void SetSceneBuilder(SceneBuilder* builder);
    void SetCamera(std::shared_ptr<const Engine::Camera> camera) { _camera = std::move(camera); }

    Board* GetBoard() const;
    // The game in play: what the board, the display and the saving of a result read.
    const PuzzleSession& Session() const { return _session; }
    bool AllowsInput() const { return _allowInput; }
    bool HasGameEnded() const { return _gameEnded; }
    InputState CurrentInputState() const { return _inputState; }
    float Angle() const { return _angle; }

    // The templates stay owned by whoever loaded them and must outlive the scene.
    void AssetsLoaded(const Engine::Template& tilePf, std::vector<const Engine::Template*> pawns,
                      const Engine::Template* enemy, const std::vector<const Engine::Template*>& objects,
                      const Engine::Template* animatedEnemy);
    void BuildBoard();
    void ClearBoard();

    // Pointer input from elsewhere than the input manager, taking the same path: the keyboard
    // and pad cursor plays its taps and turns through these.
    void PointerDown(Engine::Vector2 screen) { OnDragBegin(screen); }
    void PointerMoved(Engine::Vector2 delta) { OnDrag(delta); }
    void PointerUp(Engine::Vector2 screen) { OnDragEnd(screen); }
    // Each refused (false) during a drag or once the game has ended. Asked while pawns still
    // travel, undo and redo wait for them and then happen.
    bool Undo();
    // From the lose pop-up: takes back the move that lost and lets play go on.
    bool UndoDefeat();
    bool CanUndoDefeat() const;
    bool Redo();
    // Back to the level's start in place, as a step Undo takes back; also from the lose
    // pop-up, where the game goes on. Refused during a drag, while pawns travel, after a win
    // and at the start itself.
    bool Restart();
    bool ShowHint();
    // Turns the chosen tile's ring as a move of the game; false with none chosen or refused.
    bool Rotate(bool clockwise);
    // One second of the display's clock went by.
    void TickSecond() { _session.TickSecond(); }
    int SecondsPlayed() const { return _session.SecondsPlayed(); }
    bool CanUndo() const;
    bool CanRedo() const;
    // The moves that led from the start to the position on the board now.
    int MovesMade() const;
    HintState CurrentHintState() const { return _session.CurrentHintState(); }
    // The move the hint shows, while it shows one; null otherwise.
    const PlayerMove* ShownHint() const;
    // The level's fewest possible moves; 0 without a board.
    int FewestMoves() const;

    // The world point under a screen position: the camera's view at a depth of its own height.
    Engine::Vector3 PointerToWorld(Engine::Vector2 screen) const;
    // Where a world point is on the screen, through the same camera; none without one.
    std::optional<Engine::Vector2> WorldToScreen(Engine::Vector3 world) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Subscribe();
    // The camera set, or the scene's main one.
    const Engine::Camera* ViewCamera() const;
    bool InputGuard() const;
    void OnDragBegin(Engine::Vector2 mousePos);
    void OnDrag(Engine::Vector2 delta);
    void OnDragEnd(Engine::Vector2 mousePos);
    void CollectClosestTile(Engine::Vector2 mousePos);
    void RotateWithPointer();
    bool SelectTile(Engine::Vector3 world);
    void AfterMove();
    bool TakesCommands() const;
    void WaitForTravel();
    // The board built again as the puzzle stands (nothing to travel: a catch or a restart).
    bool ShowPuzzleState();
    // A lost game's catch and pop-up timeline stop: play goes on from the board as it is.
    void ResumeAfterDefeat();
    // The display hears of every change of the hint; its time on show starts with it.
    void FollowHint();
    void DropHint();
    void GiveBoardItsPieces();
    Engine::Routine AllowNextMove();
    Engine::Routine CatchFly(Engine::Handle<Pawn> enemy);
    Engine::Routine GameEnded(bool isVictory);

    static Engine::Handle<BrenvikMaster> instance;

    Engine::Handle<Board> _board;
    Engine::Handle<SceneBuilder> _sceneBuilder;
    std::shared_ptr<const Engine::Camera> _camera;
    bool _allowInput = false;
    bool _gameEnded = false;
    InputState _inputState = InputState::NoInput;
    float _dragDist = 0.0f;
    float _angle = 0.0f;
    Engine::Handle<Tile> _closestTile;
    Engine::Vector2 _mousePos;
    Engine::Vector3 _startDirection;
    const Engine::Template* _tilePf = nullptr;
    std::vector<const Engine::Template*> _pawns;
    const Engine::Template* _animatedEnemy = nullptr;
    const Engine::Template* _enemy = nullptr;
    std::vector<Engine::Subscription> _inputSubscriptions;
    enum class Waiting { Nothing, Undo, Redo };
    Waiting _waiting = Waiting::Nothing;
    bool _awaitingTravel = false;
    PuzzleSession _session;
    HintState _hintFollowed = HintState::None;
    double _hintShownAt = 0.0;
};

} // namespace Brenvik
