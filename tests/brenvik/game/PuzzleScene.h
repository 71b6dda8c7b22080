/*
 * Turns a level description into a running game that a test can play and inspect. HexLevel makes
 * the record, the scene's constructor gives it to the level loader as JSON, and Load hands the
 * templates to the controller, after which pawns and tiles can be looked up by coordinate.
 * Gestures are worked out in pixels through the camera; the test then runs frames and reads the
 * board, the controller or the lists that the event listeners fill. A scene sets process-wide
 * state such as the difficulty, the random seed and the current audio, so scenes must live one
 * after another, not side by side.
 */
#pragma once

// A puzzle scene on the headless engine with the fixed clock: the controller, the board, the
// enemy models, the victory particles and the input manager, built from minimal templates
// (objects with the components and no pictures). Pointer events go through the input
// manager's events, in screen pixels of a camera looking straight down (100 pixels a unit).

#include "brenvik/board/Board.h"
#include "brenvik/board/Pawn.h"
#include "brenvik/board/Tile.h"
#include "brenvik/game/BrenvikMaster.h"
#include "brenvik/game/LevelLoader.h"
#include "brenvik/levelio/LevelJson.h"
#include "brenvik/presentation/Dragonfly.h"
#include "brenvik/presentation/EnemyAnimationReciever.h"
#include "brenvik/presentation/EnemyModel.h"
#include "brenvik/presentation/EnemyModelManager.h"
#include "brenvik/presentation/FinishedParticlesManager.h"
#include "brenvik/presentation/GameAudioLink.h"
#include "brenvik/presentation/LillyPadAnimationManager.h"
#include "brenvik/presentation/ParameterAnimator.h"
#include "brenvik/presentation/ParticleLink.h"
#include "brenvik/rules/HexBoard.h"
#include "engine/core/FixedStepClock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "vellmar/input/GlobalInputManager.h"
#include "vellmar/state/GameManager.h"

#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace PuzzleTest {

using Brenvik::GridCoord;
using Brenvik::PawnType;

// The board's centre and its neighbour to the right, where most of the tests play.
constexpr GridCoord origin{0, 0};
constexpr GridCoord right{1, 0};

class RecordingAudio final : public Brenvik::GameAudioLink {
public:
    std::vector<int> played;
    void PlayOneShotSound(int clip) override { played.push_back(clip); }
};

// Stop leaves both counts alone, so they are totals over the life of the scene.
class CountingParticles final : public Brenvik::ParticleLink {
public:
    int plays = 0;
    int emitted = 0;
    void Play() override { ++plays; }
    void Stop() override {}
    void Emit(int count) override { emitted += count; }
};

inline const Brenvik::Tile::Colors testColors{{0.9f, 0.9f, 0.9f, 1}, {0.2f, 0.8f, 0.2f, 1}, {0.2f, 0.2f, 0.9f, 1},
                                              {0.9f, 0.1f, 0.1f, 1}};

// A hexagon of tiles around (0, 0), plain pads unless named, listed row by row.
inline Brenvik::LevelData HexLevel(int radius, GridCoord finish, const std::map<std::pair<int, int>, PawnType>& kinds) {
    Brenvik::LevelData level;
    level.Finish = finish;
    // Only coordinates inside the radius are looked up, so a kind named for a tile outside it is
    // silently dropped. The tile count is 1 + 3r(r + 1): 7 for radius 1, 19 for radius 2.
    for (const GridCoord tile : Brenvik::HexBoard::Tiles(radius)) {
        const auto kind = kinds.find({tile.x, tile.y});
        level.Pawns.push_back({tile, kind == kinds.end() ? PawnType::Normal : kind->second});
    }
    return level;
}

// Returns a function that builds one pawn under the given root. The type is captured by value
// because the function is used after PawnBuilder has returned.
inline Engine::Template::Builder PawnBuilder(PawnType type) {
    return [type](Engine::GameObject& root) {
        Engine::GameObject& pad = Engine::GameObject::Create("Pad", &root.Transform());
        pad.AddComponent<Brenvik::ParameterAnimator>();
        auto& padAnimation = pad.AddComponent<Brenvik::LillyPadAnimationManager>(2, 4);
        Engine::GameObject& indicator = Engine::GameObject::Create("Indicator", &root.Transform());
        auto& pawn = root.AddComponent<Brenvik::Pawn>(type);
        // The pawn is given its own children by address, so they have to be created before this
        // point.
        pawn.SetLillyPad(&pad);
        pawn.SetActiveIndicator(&indicator);
        pawn.SetPadAnimation(&padAnimation);
        if (type == PawnType::Nest) {
            // The nest's animator sits on the root, not on the pad, which has one of its own;
            // tests look for the "Spawn" trigger on the root.
            pawn.SetNestAnimator(&root.AddComponent<Brenvik::ParameterAnimator>());
        }
        if (type == PawnType::Dragonfly) {
            // Created first because the Dragonfly component takes its address on construction.
            auto& animator = root.AddComponent<Brenvik::ParameterAnimator>();
            // A straight glide over one second.
            root.AddComponent<Brenvik::Dragonfly>(&animator, [](float t) { return t; });
        }
    };
}

// Every kind shares the object name "Pawn", so objects built from these templates can't be told
// apart by name; the type given to the Pawn component makes the difference.
inline Engine::Template PawnTemplate(PawnType type) { return Engine::Template("Pawn", PawnBuilder(type)); }

inline void BuildTile(Engine::GameObject& root) {
    Engine::GameObject& fill = Engine::GameObject::Create("Fill", &root.Transform());
    root.AddComponent<Brenvik::Tile>(testColors, &fill);
}

inline void BuildEnemyModel(Engine::GameObject& root) {
    Engine::GameObject& mesh = Engine::GameObject::Create("Mesh", &root.Transform());
    root.AddComponent<Brenvik::EnemyModel>(&mesh);
}

inline void BuildAnimatedEnemy(Engine::GameObject& root) {
    root.AddComponent<Brenvik::ParameterAnimator>();
    root.AddComponent<Brenvik::EnemyAnimationReciever>();
}

class PuzzleScene {
public:
    explicit PuzzleScene(const Brenvik::LevelData& levelData, int difficulty = 1) : level(levelData) {
        // Reset comes first so that it can't undo the difficulty and level set after it.
        Vellmar::GameManager::Reset();
        Vellmar::GameManager::difficulty = difficulty;
        Vellmar::GameManager::level = 0;
        // A fixed seed makes random choices come out the same on each run.
        Engine::Random::SetSeed(7);
        Engine::DeviceFacts facts;
        facts.operatingSystem = "Linux 6.1";
        input.Devices().SetFacts(facts);
        input.AttachTo(runtime);
        // This points a global at a member of the scene, which is why the destructor has to clear
        // it.
        Brenvik::GameAudioLink::current = &audio;

        camera->orthographic = true;
        // The orthographic size is half the view height, so 10 units fill 1000 pixels and one unit
        // is 100 pixels.
        camera->orthographicSize = 5.0f;
        camera->SetPixelSize(1000, 1000);
        camera->position = {0.0f, 10.0f, 0.0f};
        // A quarter turn about the x axis points the camera down, so world +x runs right on screen
        // and world +z runs up.
        camera->rotation = Engine::Quaternion::AngleAxis(90.0f, Engine::Vector3::Right());

        inputManager = &Engine::GameObject::Create("Input").AddComponent<Vellmar::GlobalInputManager>();
        // The list holds a single text, so GameManager::level must stay 0. The level takes the
        // path through text, so it has to be one that can be written and read again.
        Engine::GameObject::Create("Levels").AddComponent<Brenvik::LevelLoader>(
            std::vector<Brenvik::LevelLoader::LevelText>{{"level 0", Brenvik::LevelJson::Write(level)}});
        enemies = &Engine::GameObject::Create("Enemies").AddComponent<Brenvik::EnemyModelManager>();
        Engine::GameObject& particlesObject = Engine::GameObject::Create("Particles");
        // Made before the manager, which takes its address.
        particles = &particlesObject.AddComponent<CountingParticles>();
        particlesObject.AddComponent<Brenvik::FinishedParticlesManager>(particles);
        board = &Engine::GameObject::Create("Board").AddComponent<Brenvik::Board>();
        master = &Engine::GameObject::Create("Master").AddComponent<Brenvik::BrenvikMaster>();
        master->SetBoard(board);
        master->SetCamera(camera);
        // The listeners capture this scene and note the frame in which an event came, so a test
        // can check both how often and when it was raised.
        subscriptions.push_back(master->Move.AddListener([this] { moveFrames.push_back(Frame()); }));
        subscriptions.push_back(master->RemoveGameButtons.AddListener([this](bool won) { removeButtons.push_back(won); }));
        subscriptions.push_back(master->ShowWinPopup.AddListener([this] { winFrames.push_back(Frame()); }));
        subscriptions.push_back(master->ShowLostPopup.AddListener([this] { lostFrames.push_back(Frame()); }));
    }

    // The body runs before the members are destroyed, so the global audio pointer is cleared while
    // the recorder still exists. The pad animation list is kept outside the scene and would
    // otherwise carry over into the next one.
    ~PuzzleScene() {
        Brenvik::GameAudioLink::current = nullptr;
        Brenvik::LillyPadAnimationManager::ResetList();
    }

    // A copy would share the raw pointers, and the listeners would go on writing to the first
    // scene.
    PuzzleScene(const PuzzleScene&) = delete;
    PuzzleScene& operator=(const PuzzleScene&) = delete;

    // Kept apart from the constructor so that a test can read state before any pawn stands on the
    // board. Enemy and Lock have no template of their own in this list, though a level may name
    // them.
    void Load() {
        master->AssetsLoaded(tile, {&normal, &dragonfly, &link, &chain, &nest}, &enemyModel, {}, &animatedEnemy);
    }

    static int Frame() { return Engine::Time::FrameCount(); }

    // Gives null for a coordinate that the board does not show. Many tests dereference the result
    // directly, so they must name a tile inside the radius.
    Brenvik::Pawn* PawnAt(GridCoord c) const {
        const auto* pawn = board->ShownPawns().Find(c);
        return pawn != nullptr ? pawn->Get() : nullptr;
    }
    Brenvik::Tile* TileAt(GridCoord c) const {
        const auto* tile = board->Tiles().Find(c);
        return tile != nullptr ? tile->Get() : nullptr;
    }
    Engine::Vector2 ScreenOf(Engine::Vector3 world) const {
        const Engine::Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    Engine::Vector2 ScreenOf(GridCoord c) const { return ScreenOf(Brenvik::Board::GridToWorld(c)); }

    // Chooses the tile under a world point as a tap would, by the rules on the game's state.
    bool Select(Engine::Vector3 world) {
        // Goes straight to the session and the board without any pointer event, so nothing of the
        // gesture handling is exercised.
        const GridCoord chosen = Brenvik::Board::WorldToGrid(world);
        return board->ShowChoice(chosen, master->Session().Choose(chosen));
    }

    void Press(Engine::Vector2 at) { inputManager->PointerDownEvent.Invoke(at); }
    // Takes the change since the last pointer place, while Press and Release take the place
    // itself.
    void Drag(Engine::Vector2 delta) { inputManager->PointerDeltaEvent.Invoke(delta); }
    void Release(Engine::Vector2 at) { inputManager->PointerUpEvent.Invoke(at); }
    void Tap(GridCoord c) {
        // Press and release fall on the same pixel, with no drag and no frame between them.
        Press(ScreenOf(c));
        Release(ScreenOf(c));
    }

    // The pointer's place `degrees` round `centre` (positive clockwise seen from above, which
    // on screen turns from +x towards -y), `radius` pixels out.
    Engine::Vector2 OnCircle(GridCoord centre, float degrees, float radius = 150.0f) const {
        // Screen y grows upwards, so the angle is negated to make positive degrees clockwise: 90
        // degrees at the default radius gives (0, -150), straight below the centre.
        const float rad = -degrees * 0.017453292f;
        return ScreenOf(centre) + Engine::Vector2{radius * std::cos(rad), radius * std::sin(rad)};
    }

    // Presses at angle 0 round the centre and drags along the circle in steps of stepDegrees
    // up to `degrees`; returns where the pointer is. With 1.7-degree steps of 4.45 pixels the
    // drag angle starts at 5.1 degrees and passes 30 between 35.7 and 37.4, clear of the
    // boundary.
    Engine::Vector2 DragAround(GridCoord centre, float degrees, float stepDegrees = 1.7f) {
        // The pointer stays down at the end, so the caller can drag on with ContinueAround or let
        // go with Release.
        Press(OnCircle(centre, 0.0f));
        return ContinueAround(centre, 0.0f, degrees, stepDegrees);
    }

    Engine::Vector2 ContinueAround(GridCoord centre, float fromDegrees, float toDegrees, float stepDegrees = 1.7f) {
        Engine::Vector2 at = OnCircle(centre, fromDegrees);
        // The step count is rounded, so the drag may stop a little off the asked angle: 40 / 1.7
        // is 23.5, which makes 24 steps and ends at 40.8 degrees. A turn of less than half a step
        // sends no drag at all.
        const int steps = static_cast<int>(std::lround(std::fabs(toDegrees - fromDegrees) / stepDegrees));
        const float step = toDegrees > fromDegrees ? stepDegrees : -stepDegrees;
        for (int i = 1; i <= steps; ++i) {
            // Each place is worked out from the starting angle, not from the last place, so
            // rounding errors do not add up.
            const Engine::Vector2 next = OnCircle(centre, fromDegrees + step * static_cast<float>(i));
            Drag(next - at);
            at = next;
        }
        return at;
    }

    // Frames until every pawn rests and input is back (or the limit); returns frames run.
    int RunUntilSettled(int limit = 600) {
        int frames = 0;
        // The check comes before the frame, so a scene already at rest runs none. Reaching the
        // limit raises no failure; a returned value equal to the limit is the only sign.
        while (frames < limit && !(board->AllPawnsHaveStopped() && master->AllowsInput())) {
            runtime.RunFrame();
            ++frames;
        }
        return frames;
    }

    std::vector<std::pair<GridCoord, PawnType>> Snapshot() const {
        std::vector<std::pair<GridCoord, PawnType>> kinds;
        for (const auto& [coord, pawn] : board->ShownPawns()) {
            // An empty entry is recorded as Normal, so a snapshot alone does not show that a pawn
            // is missing.
            kinds.emplace_back(coord, pawn ? pawn->Type() : PawnType::Normal);
        }
        return kinds;
    }

    Brenvik::LevelData level;
    // Load passes the templates by address. Standing before the runtime in this list, they are
    // destroyed after it.
    Engine::Template tile{"Tile", BuildTile};
    Engine::Template normal = PawnTemplate(PawnType::Normal);
    Engine::Template dragonfly = PawnTemplate(PawnType::Dragonfly);
    Engine::Template link = PawnTemplate(PawnType::Link);
    Engine::Template chain = PawnTemplate(PawnType::Chain);
    Engine::Template nest = PawnTemplate(PawnType::Nest);
    Engine::Template enemyModel{"EnemyModel", BuildEnemyModel};
    Engine::Template animatedEnemy{"AnimatedEnemy", BuildAnimatedEnemy};

    Engine::InputSystem input;
    // PawnTest casts the runtime's clock back to FixedStepClock to change the step, so the type
    // must stay in line with that cast.
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
    RecordingAudio audio;
    std::shared_ptr<Engine::Camera> camera = std::make_shared<Engine::Camera>();
    // These pointers do not own anything; the constructor fills them with components on objects
    // made through GameObject::Create.
    Vellmar::GlobalInputManager* inputManager = nullptr;
    Brenvik::EnemyModelManager* enemies = nullptr;
    CountingParticles* particles = nullptr;
    Brenvik::Board* board = nullptr;
    Brenvik::BrenvikMaster* master = nullptr;
    // One entry for each Move event, so its size serves as the count of moves made, replayed ones
    // included.
    std::vector<int> moveFrames;
    std::vector<bool> removeButtons;
    std::vector<int> winFrames;
    std::vector<int> lostFrames;
    // Declared last, so it is destroyed before the lists that its listeners write to and before
    // the runtime.
    std::vector<Engine::Subscription> subscriptions;
};

} // namespace PuzzleTest
