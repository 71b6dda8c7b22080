/*
 * Builds the root objects of the puzzle scene in code. Build reads the played difficulty once, and
 * the palette it gives colours the camera's background, the water and the victory particles. The
 * board, the scene builder and the controller sit together on one object and are joined by plain
 * pointers, so they live and end together. The asset loader receives references and not templates,
 * while the cursor and the narrator come last because they need the finished controller.
 */
#include "content/scene/BrenvikScene.h"

#include "brenvik/board/Board.h"
#include "brenvik/game/AssetLoader.h"
#include "brenvik/game/BrenvikMaster.h"
#include "brenvik/game/LevelLoader.h"
#include "brenvik/game/SceneBuilder.h"
#include "brenvik/game/TileCursor.h"
#include "content/scene/PuzzleNarrator.h"
#include "brenvik/presentation/EngineParticleLink.h"
#include "brenvik/presentation/EnemyModelManager.h"
#include "brenvik/presentation/FinishedParticlesManager.h"
#include "content/effects/ParticleChorus.h"
#include "content/look/FollowFinish.h"
#include "content/look/Palette.h"
#include "content/look/PondCameraFit.h"
#include "content/look/PondLayers.h"
#include "content/look/PondWater.h"
#include "content/scene/HintMarker.h"
#include "content/scene/PuzzleTemplates.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/GameObject.h"
#include "vellmar/input/GlobalInputManager.h"
#include "vellmar/state/GameManager.h"

namespace Content {

namespace {

using Engine::Color;
using Engine::GameObject;

// The camera hangs above the pond and is turned 90 degrees about x, so the world's x and z make up
// the picture and y only means height. PondCameraFit gets the camera component, which therefore
// has to be added first.
Engine::SceneCamera& BuildCamera(const Palette& palette) {
    GameObject& object = GameObject::Create("Main Camera");
    object.SetTag(Engine::SceneCamera::MainCameraTag);
    object.Transform().SetPosition({0.0f, PondCameraFit::height, 0.0f});
    object.Transform().SetRotation(Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    auto& camera = object.AddComponent<Engine::SceneCamera>();
    camera.Camera().orthographic = true;
    camera.Camera().backgroundColor = palette.waterDeep;
    // Clears a single bit, so the main camera skips the blobs that only the meta ball camera is
    // meant to draw. With layer 5, for example, 1u << 5 is 32 and the mask keeps every bit but
    // that one.
    camera.cullingMask = ~(1u << PondLayers::metaBallRenderLayer);
    // The board's tiles, pads and what lies on them stay put while creatures travel over them.
    camera.Camera().keptLayers = Engine::Camera::LayerRange{PondLayers::underPad, PondLayers::creature};
    object.AddComponent<PondCameraFit>(&camera);
    return camera;
}

// What both victory systems share. Nothing plays on creation, and with a rate of zero particles
// come only from the bursts the caller sets. Keep burst times below the duration of 1.5 seconds;
// the latest one used here is at 0.8.
Engine::ParticleSystem& VictoryBurst(GameObject& parent, const char* name) {
    GameObject& object = GameObject::Create(name, &parent.Transform());
    auto& burst = object.AddComponent<Engine::ParticleSystem>();
    burst.lieFlat = true;
    burst.playOnAwake = false;
    burst.looping = false;
    burst.duration = 1.5f;
    burst.rateOverTime = 0.0f;
    burst.shape = Engine::ParticleSystem::EmitterShape::Circle;
    burst.colorOverLifetime = Engine::ColorGradient::FadeOut(0.55f);
    object.AddComponent<Brenvik::EngineParticleLink>(&burst);
    return burst;
}

// Sparkles in the difficulty's colour and petals thrown up over the finish.
void BuildVictory(const Palette& palette) {
    GameObject& victory = GameObject::Create("Victory");
    victory.AddComponent<FollowFinish>(0.6f);
    Engine::ParticleSystem& sparkles = VictoryBurst(victory, "Sparkles");
    sparkles.settings = {PondLayers::particles, 1, Color::White()};
    // 130 sparkles in three waves. The last wave starts at 0.8 seconds and lives up to 1.8, so the
    // effect is over after about 2.6 seconds.
    sparkles.bursts = {{0.0f, 60}, {0.35f, 40}, {0.8f, 30}};
    sparkles.shapeRadius = 0.3f;
    sparkles.startSpeed = {2.0f, 5.5f};
    sparkles.drag = 2.0f;
    sparkles.startLifetime = {0.9f, 1.8f};
    sparkles.startSize = {0.10f, 0.22f};
    sparkles.startRotation = {0.0f, 72.0f};
    sparkles.angularVelocity = {-90.0f, 90.0f};
    sparkles.startColors = {palette.accent, Color::Lerp(palette.accent, Color::White(), 0.5f), palette.finishGlow, Color::White()};
    sparkles.look = Engine::ParticleSystem::Look::Star;

    Engine::ParticleSystem& petals = VictoryBurst(victory, "Petals");
    // Order 0 puts the petals beneath the sparkles, which share the layer with order 1.
    petals.settings = {PondLayers::particles, 0, Color::White()};
    petals.bursts = {{0.05f, 36}, {0.5f, 24}};
    petals.shapeRadius = 0.5f;
    petals.startSpeed = {1.0f, 3.2f};
    petals.drag = 1.2f;
    petals.startLifetime = {1.6f, 2.6f};
    petals.startSize = {0.16f, 0.28f};
    petals.startRotation = {0.0f, 360.0f};
    petals.angularVelocity = {-160.0f, 160.0f};
    petals.startColors = {palette.petal, Color::Lerp(palette.petal, Color::White(), 0.5f), palette.petalHeart};
    petals.look = Engine::ParticleSystem::Look::Petal;
    petals.aspect = 0.5f;

    // The chorus is added once both bursts hang below this object, and the manager is given the
    // chorus instead of the two systems.
    auto& chorus = victory.AddComponent<ParticleChorus>();
    victory.AddComponent<Brenvik::FinishedParticlesManager>(&chorus);
}

// Started straight into the puzzle (no boot scene), the run has no input manager yet; the
// pointer would reach nobody.
void EnsureInputManager() {
    // An existing manager is kept, so building the scene again does not add a second one. The one
    // made here outlives the scene and is found by the next build.
    if (Vellmar::GlobalInputManager::Current() != nullptr) {
        return;
    }
    GameObject& input = GameObject::Create("GlobalInputManager");
    input.AddComponent<Vellmar::GlobalInputManager>();
    Engine::DontDestroyOnLoad(input);
}

// The keyboard and pad cursor: a hexagon just inside the tile's edge, a light line between two
// dark ones, so it reads on pale tiles, green pads and dark water alike.
Engine::GameObject* BuildCursorRing() {
    GameObject& ring = GameObject::Create("Tile Cursor");
    ring.Transform().SetPosition({0.0f, 0.02f, 0.0f});
    std::vector<Engine::Vector2> corners;
    // Corners start at 90 degrees and go on in steps of 60: the first is (0, radius), the second
    // at 150 degrees is about (-0.87, 0.5) times the radius.
    const float radius = 0.9f * Brenvik::Board::tileSize;
    for (int i = 0; i < 6; ++i) {
        const float radians = (90.0f + 60.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
        corners.push_back({radius * std::cos(radians), radius * std::sin(radians)});
    }
    std::vector<Engine::Shape> shapes;
    // The order of the two lines matters: the dark one, 0.2 wide, goes down first and the light
    // one, 0.09 wide, covers its middle, leaving 0.055 of dark on either side.
    shapes.push_back(Engine::Shape::Polyline(corners, 0.2f, Engine::Paint::Solid(Color::Hex(0x0B1016)), true));
    shapes.push_back(Engine::Shape::Polyline(corners, 0.09f, Engine::Paint::Solid(Color::Hex(0xFFF3A0)), true));
    auto& renderer = ring.AddComponent<Engine::ShapeRenderer>(std::move(shapes));
    renderer.lieFlat = true;
    renderer.settings = {PondLayers::highlight, 100, Color::White()};
    // Starts hidden; the cursor component holds the pointer and decides when it shows.
    ring.SetActive(false);
    return &ring;
}

} // namespace

const std::string& BrenvikScene::Name() { return Vellmar::GameManager::gameId; }

// GameManager::difficulty must be set before this call, since the palette is picked once and a
// later change does not recolour what was built.
void BrenvikScene::Build(const PuzzleTemplates& templates) {
    const Palette& palette = Palette::ForDifficulty(Vellmar::GameManager::difficulty);
    EnsureInputManager();
    // Kept for the controller, which gets it further down through a shared_ptr aliased to an empty
    // owner: that pointer counts nothing and never deletes the camera.
    Engine::SceneCamera& camera = BuildCamera(palette);

    GameObject& water = GameObject::Create("Water");
    water.Transform().SetPosition({0.0f, -0.05f, 0.0f});
    water.AddComponent<PondWater>(palette).settings = {PondLayers::water, 0, Color::White()};

    GameObject::Create("Levels").AddComponent<Brenvik::LevelLoader>(Brenvik::LevelLoader::FromResources("levels/level", Vellmar::GameManager::totalLevels));
    GameObject::Create("Enemy Models").AddComponent<Brenvik::EnemyModelManager>();
    BuildVictory(palette);

    GameObject::Create("HintMarker").AddComponent<HintMarker>();
    GameObject& controller = GameObject::Create("Brenvik");
    auto& board = controller.AddComponent<Brenvik::Board>();
    auto& builder = controller.AddComponent<Brenvik::SceneBuilder>();
    auto& master = controller.AddComponent<Brenvik::BrenvikMaster>();
    // Both parts must be set before the narrator is wired below, because it asks the controller
    // for its board to listen for refused moves.
    master.SetBoard(&board);
    master.SetSceneBuilder(&builder);
    // The controller reads the camera the scene owns; both end with the scene.
    master.SetCamera(std::shared_ptr<const Engine::Camera>(std::shared_ptr<const void>(), &camera.Camera()));
    // These references are only keys. The templates behind them have to be registered under the
    // same keys by PuzzleTemplates::Register.
    controller.AddComponent<Brenvik::AssetLoader>(templates.TileReference(), templates.PawnReferences(),
                                                  templates.DifficultyReferences(), templates.MetaBallCameraReference());
    auto& cursor = controller.AddComponent<Brenvik::TileCursor>();
    cursor.SetMaster(&master);
    cursor.ring = BuildCursorRing();
    controller.AddComponent<PuzzleNarrator>().SetParts(master, cursor);
}

} // namespace Content
