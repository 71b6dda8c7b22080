/*
 * Holds the recipes for everything the puzzle scene makes copies of: tiles, pawns, creatures,
 * scenery and the meta ball camera. The constructor wraps one builder function per template, and a
 * builder fills an empty root object with drawings, animators and game components. Register files
 * the templates under string keys, and the reference methods hand out the same keys for the asset
 * loader, so both sides must take them from the key functions. Tiles, pawns and the meta ball
 * surface take the colours of the difficulty being played, while creatures and scenery carry their
 * own.
 */
#include "content/scene/PuzzleTemplates.h"

#include "brenvik/board/Board.h"
#include "brenvik/board/Tile.h"
#include "brenvik/board/Pawn.h"
#include "brenvik/presentation/Dragonfly.h"
#include "brenvik/presentation/EnemyAnimationReciever.h"
#include "brenvik/presentation/EnemyModel.h"
#include "brenvik/presentation/EngineAnimatorLink.h"
#include "brenvik/presentation/EngineParticleLink.h"
#include "brenvik/presentation/LillyPadAnimationManager.h"
#include "brenvik/presentation/MetaBallManager.h"
#include "brenvik/presentation/RandomSpritePicker.h"
#include "brenvik/presentation/RippleController.h"
#include "brenvik/presentation/SeedEmitter.h"
#include "content/effects/MetaBallView.h"
#include "content/effects/MetaBlobs.h"
#include "content/effects/Pulse.h"
#include "content/effects/RippleSprite.h"
#include "content/look/BeneathLook.h"
#include "content/look/ContrastLook.h"
#include "content/look/DragonflyWings.h"
#include "content/look/OffstageHider.h"
#include "content/look/Palette.h"
#include "content/look/PondLayers.h"
#include "content/look/PondPictures.h"
#include "content/look/PondShapes.h"
#include "content/look/TileLook.h"
#include "content/look/ViewAnchor.h"
#include "content/scene/PuzzleAnimations.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "vellmar/state/GameManager.h"

#include <algorithm>

namespace Content {

namespace {

using Brenvik::PawnType;
using Engine::Color;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

// Every pad drawn differs from its neighbours: the picture's seed is the running number the
// pawn being built will take, which leaves the game's own random numbers untouched.
std::uint32_t PadSeed() { return static_cast<std::uint32_t>(Brenvik::Pawn::pawnCount) * 7919u + 17u; }

// Creatures and the dragonfly are drawn a size that reads on a phone; the pad is their stage.
constexpr float creatureScale = 1.45f;
constexpr float dragonflyScale = 1.5f;

// Read each time a builder runs, so a tile or pawn gets the colours of the difficulty set at that
// moment.
const Palette& PlayedPalette() { return Palette::ForDifficulty(Vellmar::GameManager::difficulty); }

// Every shape drawing in these builders goes through here, so all lie flat on the pond. The layer
// decides first what covers what, then the order within it. The renderer is returned for callers
// that recolour it later, as BuildTile does.
Engine::ShapeRenderer& Draw(GameObject& object, PondShapes::Shapes shapes, int layer, int order = 0, Color tint = Color::White()) {
    auto& renderer = object.AddComponent<Engine::ShapeRenderer>(std::move(shapes));
    renderer.lieFlat = true;
    renderer.settings = {layer, order, tint};
    return renderer;
}

// Position and rotation are relative to the parent, so a child follows whatever moves or scales
// the object above it.
GameObject& Child(GameObject& parent, const char* name, Vector3 position = {}, Quaternion rotation = Quaternion::Identity()) {
    GameObject& child = GameObject::Create(name, &parent.Transform());
    child.Transform().SetLocalPosition(position);
    child.Transform().SetLocalRotation(rotation);
    return child;
}

// What high contrast adds to a drawing: a child under it drawn just before it, shown only
// while the setting is on.
constexpr const char* contrastName = "ContrastLook";

// The extra drawing is left untinted, so the sky light that colours the normal picture does not
// change it. The caller chooses its order, and with it whether it lies below or above the drawing
// it belongs to.
void DrawContrast(GameObject& object, PondShapes::Shapes shapes, int layer, int order) {
    GameObject& look = Child(object, contrastName);
    Draw(look, std::move(shapes), layer, order);
    object.AddComponent<ContrastLook>(&look);
}

// Draws the shapes with a dark outline behind them under high contrast.
Engine::ShapeRenderer& DrawOutlined(GameObject& object, const PondShapes::Shapes& shapes, int layer, int order, Color tint) {
    // One order lower puts the outline behind its picture: order 0 gets an outline at -1. Leave
    // that slot free when choosing orders within a layer.
    DrawContrast(object, PondShapes::Outline(shapes), layer, order - 1);
    return Draw(object, shapes, layer, order, tint);
}

// Sets the opacity of every drawing at and below an object (what the clips' "opacity" drives).
void SetOpacity(const Engine::Handle<GameObject>& object, float alpha) {
    // The handle is empty once the object is gone, so a late call from an animator does nothing.
    if (!object) {
        return;
    }
    for (Engine::DrawableComponent* drawable : object->GetComponentsInChildren<Engine::DrawableComponent>(true)) {
        // Replaces the tint's alpha instead of multiplying it, so a drawing that was given a half
        // transparent tint would become fully opaque at 1. Values outside 0 to 1 are clamped.
        drawable->settings.tint.a = std::clamp(alpha, 0.0f, 1.0f);
    }
}

// Plain pointers into the object just built. They own nothing and only carry the parts over to the
// pawn's setters.
struct Pad {
    GameObject* object = nullptr;
    Brenvik::LillyPadAnimationManager* animation = nullptr;
};

Pad BuildPad(GameObject& root, const Palette& palette) {
    GameObject& pad = Child(root, "LillyPad", {0, 0.01f, 0});
    // The seed has to be taken before the pawn component is added, while the count is still the
    // number this pawn will get. A count of 3 gives 3 * 7919 + 17 = 23774.
    Draw(pad, PondShapes::LilyPad(palette, PadSeed()), PondLayers::pad, 0, palette.skyLight);
    auto& animator = pad.AddComponent<Engine::Animator>(PuzzleAnimations::LilyPad());
    pad.AddComponent<Brenvik::EngineAnimatorLink>(&animator);
    // The manager takes its pad's AnimationEnded event itself.
    auto& animation = pad.AddComponent<Brenvik::LillyPadAnimationManager>(2, 7);
    return {&pad, &animation};
}

GameObject& BuildIndicator(GameObject& root, const Palette& palette) {
    GameObject& indicator = Child(root, "ActiveIndicator", {0, 0.02f, 0});
    Draw(indicator, PondShapes::ActiveIndicator(palette), PondLayers::highlight);
    indicator.AddComponent<Pulse>(1.1f, 0.6f, 1.0f, 0.035f);
    return indicator;
}

// The parts that a kind's own builder still needs after the common ones are in place.
struct PawnBase {
    Brenvik::Pawn* pawn = nullptr;
    GameObject* pad = nullptr;
};

// The start of every pawn kind: pad and indicator first, then the pawn component, which is told
// about both. The kinds add their own drawings afterwards to the same root.
PawnBase BuildPawnBase(GameObject& root, PawnType type, const Palette& palette) {
    const Pad pad = BuildPad(root, palette);
    GameObject& indicator = BuildIndicator(root, palette);
    auto& pawn = root.AddComponent<Brenvik::Pawn>(type);
    pawn.SetLillyPad(pad.object);
    pawn.SetActiveIndicator(&indicator);
    pawn.SetPadAnimation(pad.animation);
    return {&pawn, pad.object};
}

// Also the fallback for kinds without a template of their own. It therefore carries the looks of a
// lock and of a wading creature from the start, and BeneathLook receives the pawn, the pad and
// both looks to choose between them.
void BuildNormal(GameObject& root) {
    const Palette& palette = PlayedPalette();
    const PawnBase base = BuildPawnBase(root, PawnType::Normal, palette);
    // What shows once the pad is hidden: a lock stone, or the rings round a wading creature.
    GameObject& lock = Child(root, "LockLook", {0, 0.01f, 0});
    // Order 1 leaves 0 for the outline, which shares the pad's layer.
    DrawOutlined(lock, PondShapes::LockStone(palette, PadSeed()), PondLayers::pad, 1, palette.skyLight);
    GameObject& wade = Child(root, "WadeLook");
    Draw(wade, PondShapes::WadingRings(palette), PondLayers::underPad);
    root.AddComponent<BeneathLook>(base.pawn, base.pad, &lock, &wade);
}

// Link and chain pawns differ only in the picture on the pad. Any type other than Link gets the
// chain, so call this for these two alone.
void BuildMarked(GameObject& root, PawnType type) {
    const Palette& palette = PlayedPalette();
    BuildPawnBase(root, type, palette);
    GameObject& mark = Child(root, "Mark", {0, 0.015f, 0});
    DrawOutlined(mark, type == PawnType::Link ? PondShapes::LinkKnot(palette) : PondShapes::ChainLinks(palette), PondLayers::onPad,
                 0, palette.skyLight);
}

void BuildNest(GameObject& root) {
    const Palette& palette = PlayedPalette();
    Brenvik::Pawn& pawn = *BuildPawnBase(root, PawnType::Nest, palette).pawn;
    GameObject& nest = Child(root, "Nest", {0, 0.02f, 0});
    DrawOutlined(nest, PondShapes::Nest(palette, PadSeed()), PondLayers::onPad, 0, palette.skyLight);
    auto& animator = nest.AddComponent<Engine::Animator>(PuzzleAnimations::Nest());
    auto& link = nest.AddComponent<Brenvik::EngineAnimatorLink>(&animator);
    // The pawn holds the link and not the animator, so it can start the nest's clip without
    // knowing the engine's class.
    pawn.SetNestAnimator(&link);

    // Hangs from the root beside the nest, not under it, so the nest's animated transform does not
    // distort the flying seeds.
    GameObject& seedsObject = Child(root, "Seeds", {0, 0.1f, 0});
    auto& seeds = seedsObject.AddComponent<Engine::ParticleSystem>();
    seeds.lieFlat = true;
    seeds.settings = {PondLayers::particles, 0, palette.skyLight};
    // Together with the zero rate and no bursts this leaves the system silent by itself; seeds
    // come only when the emitter asks for them through the link.
    seeds.playOnAwake = false;
    seeds.looping = false;
    seeds.rateOverTime = 0.0f;
    seeds.shape = Engine::ParticleSystem::EmitterShape::Circle;
    seeds.shapeRadius = 0.15f;
    seeds.startSpeed = {1.4f, 2.4f};
    seeds.drag = 2.2f;
    seeds.startLifetime = {1.0f, 1.5f};
    seeds.startSize = {0.08f, 0.13f};
    seeds.startRotation = {0.0f, 360.0f};
    seeds.angularVelocity = {-180.0f, 180.0f};
    seeds.startColors = {palette.nestTwig, PondShapes::Shade(palette.nestTwig, 0.7f), palette.egg};
    seeds.colorOverLifetime = Engine::ColorGradient::FadeOut(0.6f);
    seeds.look = Engine::ParticleSystem::Look::Petal;
    seeds.aspect = 0.45f;
    auto& seedLink = seedsObject.AddComponent<Brenvik::EngineParticleLink>(&seeds);
    // Next to the nest's animator, so the SpewSeeds event of its clip reaches it.
    nest.AddComponent<Brenvik::SeedEmitter>(&seedLink);
}

// The parts hang at different levels on purpose. Pad and shadow belong to the root and stay on the
// tile, the flight object is moved and faded by the animator, and the picture with its wings sits
// below it with a scale of its own.
void BuildDragonfly(GameObject& root) {
    const Palette& palette = PlayedPalette();
    BuildPawnBase(root, PawnType::Dragonfly, palette);
    // Kept outside the flight object, so it neither follows the pull to the catcher nor fades with
    // the opacity bound below.
    GameObject& shadow = Child(root, "Shadow", {0.14f, 0.02f, -0.2f});
    Draw(shadow, PondShapes::DropShadow({0, -0.15f}, {0.36f, 0.62f}, 0.30f), PondLayers::onPad);

    GameObject& flight = Child(root, "Flight", {0, 0.3f, 0});
    // The flight clips set the flight's own scale; the picture's size lives one level below.
    GameObject& look = Child(flight, "Look");
    look.Transform().SetLocalScale(Vector3::One() * dragonflyScale);
    Draw(look, PondShapes::DragonflyBody(palette), PondLayers::dragonfly, 2, palette.skyLight);
    std::vector<DragonflyWings::Wing> wings;
    struct WingPose {
        const char* name;
        float z;
        float yaw;
        float length;
        float phase;
    };
    // Fore wings reach a little forward, hind wings a little back, each pair out of step.
    const WingPose poses[] = {{"WingFR", 0.11f, -12.0f, 0.44f, 0.0f},
                              {"WingFL", 0.11f, 192.0f, 0.44f, 0.0f},
                              {"WingHR", 0.04f, 14.0f, 0.40f, 0.5f},
                              {"WingHL", 0.04f, 166.0f, 0.40f, 0.5f}};
    // The second wing of each pair mirrors the first across the body: 180 - (-12) = 192 and 180 -
    // 14 = 166. The hind pair's phase of 0.5 sets it against the fore pair.
    for (const WingPose& pose : poses) {
        GameObject& wing = Child(look, pose.name, {0, 0, pose.z}, Quaternion::AngleAxis(pose.yaw, Vector3::Up()));
        Draw(wing, PondShapes::DragonflyWing(palette, pose.length, 0.12f), PondLayers::dragonfly, 1, palette.skyLight);
        wings.push_back({&wing, pose.phase});
    }
    auto& animator = flight.AddComponent<Engine::Animator>(PuzzleAnimations::Dragonfly());
    // Captures a handle and not a reference, because the animator may call the setter when the
    // object is already gone. The fade reaches body and wings, as both hang below the flight
    // object.
    animator.BindFloat(Engine::AnimationClip::Opacity, [handle = Engine::Handle<GameObject>(flight)](float alpha) { SetOpacity(handle, alpha); });
    auto& link = flight.AddComponent<Brenvik::EngineAnimatorLink>(&animator);
    // On the flight, not the pawn: the dying dragonfly is pulled to its catcher, its pad stays.
    // Added after the animator, so its pull wins over the clips each frame.
    auto& dragonfly = flight.AddComponent<Brenvik::Dragonfly>(&link, &PuzzleAnimations::DeathPosition, 5.0f, 15.0f);
    // The wings' component needs the dragonfly, so it comes last. The vector is moved into it and
    // is empty afterwards.
    flight.AddComponent<DragonflyWings>(&dragonfly, std::move(wings));
}

void BuildTile(GameObject& root) {
    const Palette& palette = PlayedPalette();
    GameObject& face = Child(root, "Face");
    // Slightly smaller than the tile, so a narrow gap of water, 4.5 percent of the tile size,
    // stays between neighbours.
    auto& faceRenderer = Draw(face, PondShapes::TileFace(Brenvik::Board::tileSize * 0.955f), PondLayers::tile);
    GameObject& fill = Child(root, "FinishFill", {0, 0.03f, 0});
    Draw(fill, PondShapes::FinishFill(palette), PondLayers::highlight, -1);
    fill.AddComponent<Pulse>(2.2f, 0.65f, 1.0f, 0.03f);
    // Order 0 lays the pattern over the fill at -1, unlike the outlines, which go behind their
    // picture.
    DrawContrast(fill, PondShapes::FinishPattern(), PondLayers::highlight, 0);
    GameObject& frame = Child(root, "Frame", {0, 0.035f, 0});
    // Order -2 keeps the frame below the finish fill in the same layer.
    auto& frameRenderer = Draw(frame, PondShapes::TileFrame(Brenvik::Board::tileSize * 0.93f), PondLayers::highlight, -2);
    const Brenvik::Tile::Colors colors{palette.tilePlain, palette.tileSelected, palette.tileFinish, palette.tileBlocked};
    auto& tile = root.AddComponent<Brenvik::Tile>(colors, &fill);
    // Tile decides the colours and TileLook gets the two renderers, so both drawings must exist
    // before this line.
    root.AddComponent<TileLook>(&tile, &faceRenderer, &frameRenderer);
}

// The creature's look, the same on the static model and the animated one.
GameObject& BuildCreatureLook(GameObject& parent, int difficulty, int order) {
    // Takes the difficulty it is given and not the one being played, so a creature of another hour
    // keeps its right colours.
    const Palette& palette = Palette::ForDifficulty(difficulty);
    GameObject& mesh = Child(parent, "Mesh", {0, 0.05f, 0});
    mesh.Transform().SetLocalScale(Vector3::One() * creatureScale);
    DrawOutlined(mesh, PondShapes::Creature(difficulty, palette), PondLayers::creature, order, palette.skyLight);
    return mesh;
}

void BuildEnemyModel(GameObject& root, int difficulty) {
    GameObject& mesh = BuildCreatureLook(root, difficulty, 0);
    root.AddComponent<Brenvik::EnemyModel>(&mesh);
}

// The body carries the animator and the parts that lunge; the splash hangs from the root beside
// it, so the body's motion does not drag it along.
void BuildAnimatedEnemy(GameObject& root, int difficulty) {
    const Palette& palette = Palette::ForDifficulty(difficulty);
    GameObject& body = Child(root, "Body");
    // Order 2 puts the creature above the reach, which has order 1 in the same layer.
    BuildCreatureLook(body, difficulty, 2);
    // Starts ahead of the body's middle by 0.3 * 1.45 = 0.435, in step with the creature's scale.
    GameObject& reach = Child(body, "Reach", {0, 0.04f, 0.3f * creatureScale});
    Draw(reach, PondShapes::CatchReach(difficulty, palette), PondLayers::creature, 1, palette.skyLight);
    // A length of zero hides the reach until the clip drives it.
    reach.Transform().SetLocalScale({1, 1, 0});
    GameObject& splash = Child(root, "Splash", {0, 0.02f, 0.45f});
    Draw(splash, {PondShapes::RippleRing({0, 0}, 0.3f, 0.05f, palette.ripple.WithAlpha(0.9f)),
                  PondShapes::RippleRing({0, 0}, 0.18f, 0.04f, palette.ripple.WithAlpha(0.7f))},
         PondLayers::highlight, 0);
    splash.SetActive(false);

    auto& animator = body.AddComponent<Engine::Animator>(PuzzleAnimations::AnimatedEnemy());
    animator.BindFloat(PuzzleAnimations::reach, [handle = Engine::Handle<GameObject>(reach)](float amount) {
        if (handle) {
            // Only the length changes: an amount of 1 gives 0.8. Negative amounts, such as a curve
            // that dips below zero, are cut off, since a negative scale would turn the picture
            // round.
            handle->Transform().SetLocalScale({1.0f, 1.0f, std::max(0.0f, amount) * 0.8f});
        }
    });
    animator.BindFloat(PuzzleAnimations::splash, [handle = Engine::Handle<GameObject>(splash)](float amount) {
        if (!handle) {
            return;
        }
        // Hidden at both ends of the range, so the splash shows neither at rest nor once it has
        // run out.
        const bool show = amount > 0.01f && amount < 0.99f;
        if (handle->ActiveSelf() != show) {
            handle->SetActive(show);
        }
        // The ring grows while it fades: an amount of 0.5 gives scale 0.6 + 1.1 = 1.7 and opacity
        // 0.5.
        const float s = 0.6f + 2.2f * amount;
        handle->Transform().SetLocalScale({s, s, s});
        SetOpacity(handle, 1.0f - amount);
    });
    body.AddComponent<Brenvik::EngineAnimatorLink>(&animator);
    // Next to the animator: it takes IdleEnd, PlayNomSound and PlaySplashSound itself.
    body.AddComponent<Brenvik::EnemyAnimationReciever>();
    root.AddComponent<OffstageHider>();
}

// The pond's dressing. Each piece keeps to a place of the view, so it frames the board
// whatever the screen's shape.
struct Piece {
    enum class Kind { Reeds, Flower, Stone, Stones, Log, Leaves, Mist, Moon, Glints, Fireflies, Petals, Sparkles };
    Kind kind;
    // u and v name a place in the view, with 0 and 1 at opposite edges; x and z shift the piece
    // from there in world units. The reeds at (0, 0) with (0.5, 0.7) thus stand a little inside
    // their corner.
    float u;
    float v;
    float x;
    float z;
    // Means something different per kind: the size of a drawing, or for glints, petals and
    // fireflies a factor on how many appear. Sparkles ignore it.
    float size;
    // Varies the drawn shapes and the sparkles' places. The moon and the drifting particles do not
    // use it.
    std::uint32_t seed;
    // Degrees about the vertical axis; the logs are the pieces that set it.
    float turn = 0.0f;
};

// Lists the pieces of one difficulty: fourteen shared ones and three of its hour. A piece's place
// in the list becomes the number in its key, so reordering the list changes which key means which
// piece.
std::vector<Piece> Layout(int difficulty) {
    using K = Piece::Kind;
    // The frame every hour shares: reeds in the corners, flowers and stones along the sides.
    std::vector<Piece> pieces{
        {K::Reeds, 0.0f, 0.0f, 0.5f, 0.7f, 1.5f, 11},    {K::Reeds, 1.0f, 1.0f, -0.6f, -0.5f, 1.6f, 12},
        {K::Reeds, 1.0f, 0.0f, -0.3f, 0.9f, 1.2f, 13},   {K::Reeds, 0.0f, 1.0f, 0.4f, -0.8f, 1.1f, 14},
        {K::Flower, 0.03f, 0.72f, 0.2f, 0.0f, 0.42f, 21}, {K::Flower, 0.97f, 0.30f, -0.2f, 0.0f, 0.36f, 22},
        {K::Stone, 0.0f, 0.42f, 0.15f, 0.0f, 0.45f, 31},  {K::Stones, 0.98f, 0.62f, -0.1f, 0.0f, 0.35f, 32},
        {K::Leaves, 0.12f, 0.10f, 0.0f, 0.0f, 0.9f, 41},  {K::Leaves, 0.88f, 0.92f, 0.0f, 0.0f, 0.8f, 42},
        {K::Flower, 0.24f, 0.97f, 0.0f, -0.2f, 0.30f, 23}, {K::Leaves, 0.70f, 0.04f, 0.0f, 0.2f, 0.7f, 43},
    };
    pieces.push_back({K::Sparkles, 0.78f, 0.66f, 0.0f, 0.0f, 1.0f, 44});
    pieces.push_back({K::Sparkles, 0.22f, 0.30f, 0.0f, 0.0f, 1.0f, 45});
    // Gives the shared pieces another shape in each difficulty: at difficulty 2 seed 11 becomes 11
    // + 202 = 213. The pieces added below come after the loop and keep their seeds as written.
    const std::uint32_t salt = static_cast<std::uint32_t>(difficulty) * 101u;
    for (Piece& piece : pieces) {
        piece.seed += salt;
    }
    switch (difficulty) {
    case 0: // morning: mist on the water and dew-fresh flowers
        pieces.push_back({K::Mist, 0.3f, 0.85f, 0.0f, 0.0f, 2.5f, 51});
        pieces.push_back({K::Mist, 0.8f, 0.15f, 0.0f, 0.0f, 2.2f, 52});
        pieces.push_back({K::Flower, 0.90f, 0.50f, 0.0f, 0.0f, 0.26f, 24});
        break;
    case 1: // noon: the sun glints, a log drifts in
        pieces.push_back({K::Glints, 0.5f, 0.5f, 0.0f, 0.0f, 1.0f, 61});
        pieces.push_back({K::Log, 0.02f, 0.18f, 0.6f, 0.0f, 2.2f, 62, 28.0f});
        pieces.push_back({K::Flower, 0.93f, 0.80f, 0.0f, 0.0f, 0.3f, 25});
        break;
    case 2: // afternoon: petals on the breeze, two logs
        pieces.push_back({K::Petals, 0.5f, 0.9f, 0.0f, 0.0f, 1.0f, 71});
        pieces.push_back({K::Log, 1.0f, 0.12f, -0.8f, 0.0f, 2.0f, 72, -20.0f});
        pieces.push_back({K::Log, 0.0f, 0.86f, 0.7f, 0.0f, 1.6f, 73, 12.0f});
        break;
    case 3: // dusk: the first fireflies over taller reeds
        pieces.push_back({K::Fireflies, 0.5f, 0.5f, 0.0f, 0.0f, 0.6f, 81});
        pieces.push_back({K::Reeds, 0.5f, 1.0f, 1.5f, -0.3f, 1.3f, 82});
        pieces.push_back({K::Reeds, 0.5f, 0.0f, -2.0f, 0.4f, 1.2f, 83});
        break;
    // Takes every value not named above, so a further difficulty would also look like night.
    default: // night: the moon's reflection and many fireflies
        pieces.push_back({K::Moon, 0.82f, 0.80f, 0.0f, 0.0f, 0.9f, 91});
        pieces.push_back({K::Fireflies, 0.5f, 0.5f, 0.0f, 0.0f, 1.0f, 92});
        pieces.push_back({K::Mist, 0.2f, 0.3f, 0.0f, 0.0f, 2.0f, 93});
        break;
    }
    return pieces;
}

// The common ground of glints, petals and fireflies: a slow, endless emitter over a wide circle.
// Callers override what differs, so anything set here is only a default.
Engine::ParticleSystem& Drift(GameObject& object, float amount) {
    auto& particles = object.AddComponent<Engine::ParticleSystem>();
    particles.lieFlat = true;
    particles.settings = {PondLayers::particles, -1, Color::White()};
    particles.looping = true;
    particles.playOnAwake = true;
    particles.shape = Engine::ParticleSystem::EmitterShape::Circle;
    particles.shapeRadius = 9.0f;
    particles.startSpeed = {0.05f, 0.25f};
    particles.startLifetime = {3.0f, 6.0f};
    particles.rateOverTime = 4.0f * amount;
    // The fireflies at night are the busiest: 4 * 2.5 = 10 a second, living up to 6 seconds, can
    // just reach these 60. A higher rate needs a higher limit too, or the flow will stall.
    particles.maxParticles = 60;
    // Particles grow in over the first fifth of their life and shrink over the last, so none pops
    // in or out.
    particles.sizeOverLifetime = Engine::AnimationCurve({{0.0f, 0.0f, 0, 0}, {0.2f, 1.0f, 0, 0}, {0.8f, 1.0f, 0, 0}, {1.0f, 0.0f, 0, 0}});
    return particles;
}

// Rings spreading from something standing in the water, each at its own point of the cycle.
void AddRipples(GameObject& parent, const Palette& palette, float size) {
    // The controller is added only after its three rings hang below this object.
    GameObject& ripples = Child(parent, "Ripples", {0, -0.01f, 0});
    for (int k = 0; k < 3; ++k) {
        GameObject& ring = Child(ripples, "Ring");
        auto& sprite = ring.AddComponent<Engine::SpriteRenderer>();
        sprite.lieFlat = true;
        sprite.settings = {PondLayers::waterEffect, 1, Color::White()};
        sprite.material->SetMainTexture(PondPictures::RingTexture());
        // Fully opaque here because the strength of the rings goes separately to RippleSprite,
        // taken from the palette's own alpha.
        sprite.material->color = palette.ripple.WithAlpha(1.0f);
        ring.AddComponent<RippleSprite>(&sprite, 4.5f, size * 3.2f, palette.ripple.a * 1.6f);
    }
    ripples.AddComponent<Brenvik::RippleController>();
}

// Points of light on the water, each a different cut.
void AddSparkles(GameObject& parent, const Palette& palette, std::uint32_t seed) {
    for (int k = 0; k < 4; ++k) {
        // The seed picks the first angle and each further one lies 83 degrees on. Seed 44 gives
        // 1628 % 360 = 188, then 271, 354 and 77 degrees; the factor turns degrees into radians.
        const float a = static_cast<float>((seed * 37u + static_cast<std::uint32_t>(k) * 83u) % 360u) * 0.017453292f;
        // Each point lies further out, at 0.4, 0.75, 1.1 and 1.45, so they never form a plain
        // ring.
        const float r = 0.4f + 0.35f * static_cast<float>(k);
        GameObject& glint = Child(parent, "Sparkle", {std::cos(a) * r, 0.02f, std::sin(a) * r});
        auto& sprite = glint.AddComponent<Engine::SpriteRenderer>();
        sprite.lieFlat = true;
        sprite.size = {0.35f, 0.35f};
        sprite.settings = {PondLayers::waterEffect, 2, Color::White()};
        sprite.material->SetMainTexture(PondPictures::GlintTextures().front());
        sprite.material->color = Color::Lerp(palette.waterShine, Color::White(), 0.5f).WithAlpha(1.0f);
        glint.AddComponent<Brenvik::RandomSpritePicker>(PondPictures::GlintTextures());
        // A different first value for each point keeps the four from pulsing in step.
        glint.AddComponent<Pulse>(1.6f + 0.45f * static_cast<float>(k), 0.0f, 0.8f);
    }
}

// The root is left to ViewAnchor, which places it by the view, and the turn goes on the child, so
// the two do not get in each other's way. Colours come from the piece's own difficulty, as scenery
// may be built for one that is not being played.
void BuildPiece(GameObject& root, const Piece& piece, int difficulty) {
    using K = Piece::Kind;
    const Palette& palette = Palette::ForDifficulty(difficulty);
    const Color light = palette.skyLight;
    root.AddComponent<ViewAnchor>(piece.u, piece.v, Vector3{piece.x, 0.0f, piece.z});
    GameObject& look = Child(root, "Look", {0, 0.0f, 0}, Quaternion::AngleAxis(piece.turn, Vector3::Up()));
    switch (piece.kind) {
    case K::Reeds:
        Draw(look, PondShapes::ReedClump(palette, piece.seed, piece.size), PondLayers::tallScenery, 0, light);
        break;
    case K::Flower: {
        // Pad and blossom become one drawing. The pad's shapes come first in the list, so the
        // blossom is painted over them.
        PondShapes::Shapes flower = PondShapes::LilyPad(palette, piece.seed, piece.size * 1.5f);
        for (Engine::Shape& s : PondShapes::Flower(palette, piece.seed, piece.size)) {
            flower.push_back(std::move(s));
        }
        Draw(look, std::move(flower), PondLayers::scenery, 1, light);
        AddRipples(look, palette, piece.size * 1.2f);
        break;
    }
    case K::Stone:
        Draw(look, PondShapes::Stone(palette, piece.seed, piece.size), PondLayers::scenery, 0, light);
        AddRipples(look, palette, piece.size);
        break;
    case K::Stones: {
        PondShapes::Shapes stones = PondShapes::Stone(palette, piece.seed, piece.size);
        // The second stone is smaller, with the next seed so that it does not look like a copy.
        // Points and centre have to be shifted alike, or a shape that uses both would come apart.
        for (Engine::Shape s : PondShapes::Stone(palette, piece.seed + 1, piece.size * 0.6f)) {
            for (Engine::Vector2& p : s.points) {
                p += Engine::Vector2{-0.2f, -0.55f};
            }
            s.centre += Engine::Vector2{-0.2f, -0.55f};
            stones.push_back(std::move(s));
        }
        Draw(look, std::move(stones), PondLayers::scenery, 0, light);
        AddRipples(look, palette, piece.size);
        break;
    }
    case K::Log:
        Draw(look, PondShapes::Log(palette, piece.seed, piece.size, 0.22f), PondLayers::scenery, 0, light);
        break;
    case K::Leaves:
        Draw(look, PondShapes::FloatingLeaves(palette, piece.seed, piece.size), PondLayers::scenery, -1, light);
        break;
    case K::Mist:
        // Mist and moon are drawn without the sky light's tint, so their palette colours show as
        // they are.
        Draw(look, PondShapes::Mist(palette, piece.seed, piece.size), PondLayers::tallScenery, -1);
        break;
    case K::Moon:
        Draw(look, PondShapes::Moon(palette, piece.size), PondLayers::waterEffect, 0);
        break;
    case K::Sparkles:
        AddSparkles(look, palette, piece.seed);
        break;
    case K::Glints: {
        // Takes double the amount because glints live for about a second instead of several, which
        // would leave few of them on the water at once.
        auto& glints = Drift(look, 2.0f * piece.size);
        glints.look = Engine::ParticleSystem::Look::Star;
        glints.startSize = {0.08f, 0.16f};
        glints.startLifetime = {0.8f, 1.6f};
        glints.startColors = {Color(1, 1, 1, 0.8f), palette.waterShine.WithAlpha(0.9f)};
        // Moves the glints from the particle layer down to the water's effects, so they shine on
        // the surface and not over the board.
        glints.settings.sortingLayer = PondLayers::waterEffect;
        break;
    }
    case K::Petals: {
        auto& petals = Drift(look, piece.size);
        petals.look = Engine::ParticleSystem::Look::Petal;
        petals.aspect = 0.55f;
        petals.startSize = {0.12f, 0.2f};
        petals.startRotation = {0.0f, 360.0f};
        petals.angularVelocity = {-40.0f, 40.0f};
        petals.startColors = {palette.petal, Engine::Color::Lerp(palette.petal, Color::White(), 0.4f)};
        break;
    }
    case K::Fireflies: {
        auto& flies = Drift(look, 2.5f * piece.size);
        flies.startSize = {0.07f, 0.12f};
        flies.startColors = {Color::Hex(0xFFF3A0, 0.95f), Color::Hex(0xD8FF8A, 0.9f)};
        // Each firefly lights up twice: alpha rises to 1, falls to 0.3, rises again and ends at 0.
        flies.colorOverLifetime = Engine::ColorGradient({{0.0f, Color(1, 1, 1, 0)}, {0.3f, Color::White()}, {0.6f, Color(1, 1, 1, 0.3f)},
                                                         {0.8f, Color::White()}, {1.0f, Color(1, 1, 1, 0)}});
        flies.settings.sortingLayer = PondLayers::tallScenery;
        break;
    }
    }
}

// Draws the blobs apart from the scene. This camera sees their layer alone, against a clear
// background, while the surface sprite stays on a layer the main camera draws. Manager and view
// both get the camera and the surface.
void BuildMetaBallCamera(GameObject& root) {
    GameObject& cameraObject = Child(root, "MetaBallCamera", {0, 10.0f, 0}, Quaternion::Euler(90.0f, 0.0f, 0.0f));
    auto& camera = cameraObject.AddComponent<Engine::SceneCamera>();
    camera.Camera().orthographic = true;
    camera.Camera().backgroundColor = Color::Clear();
    camera.Camera().depth = -1.0f;
    // The exact opposite of the main camera's mask, so the raw blobs never show up in the normal
    // picture.
    camera.cullingMask = 1u << PondLayers::metaBallRenderLayer;
    GameObject& blobs = Child(root, "Blobs");
    auto& drawBlobs = blobs.AddComponent<MetaBlobs>(Color(1.0f, 1.0f, 1.0f, 0.55f));
    drawBlobs.renderLayer = PondLayers::metaBallRenderLayer;
    GameObject& surfaceObject = Child(root, "Surface");
    auto& surface = surfaceObject.AddComponent<Engine::SpriteRenderer>();
    surface.lieFlat = true;
    surface.settings = {PondLayers::waterEffect, -1, Color::White()};
    surface.material->color = Palette::ForDifficulty(Vellmar::GameManager::difficulty).waterShine.WithAlpha(0.5f);
    root.AddComponent<MetaBallManager>(&camera, &surface);
    root.AddComponent<MetaBallView>(&camera, &surface);
}

std::shared_ptr<Engine::Template> Make(std::string name, Engine::Template::Builder builder) {
    return std::make_shared<Engine::Template>(std::move(name), std::move(builder));
}

} // namespace

std::string PuzzleTemplates::PawnKey(PawnType type) {
    // Indexed by the enum's value, so the names must follow the order of PawnType. A new type
    // without a name here would read past the end.
    static const char* const names[] = {"Normal", "Dragonfly", "Enemy", "Lock", "Link", "Chain", "Nest"};
    return std::string("Brenvik/Pawn/") + names[static_cast<int>(type)];
}

std::string PuzzleTemplates::EnemyModelKey(int difficulty) { return "Brenvik/" + std::to_string(difficulty) + "/EnemyModel"; }

std::string PuzzleTemplates::AnimatedEnemyKey(int difficulty) {
    return "Brenvik/" + std::to_string(difficulty) + "/EnemyAnimated";
}

// Difficulty 2 and piece 5 give "Brenvik/2/Scenery/5".
std::string PuzzleTemplates::SceneryKey(int difficulty, int piece) {
    return "Brenvik/" + std::to_string(difficulty) + "/Scenery/" + std::to_string(piece);
}

// The order is binding: pawns is filled in it and later read by the same index. Normal must stay
// first, because Pawn falls back to index 0.
const std::vector<PawnType>& PuzzleTemplates::PawnKinds() {
    static const std::vector<PawnType> kinds{PawnType::Normal, PawnType::Dragonfly, PawnType::Link, PawnType::Chain, PawnType::Nest};
    return kinds;
}

PuzzleTemplates::PuzzleTemplates() {
    tile = Make("Tile", BuildTile);
    for (const PawnType type : PawnKinds()) {
        // Cuts the leading "Brenvik/" from the key, so "Brenvik/Pawn/Nest" becomes the template
        // name "Pawn/Nest".
        const std::string name = PawnKey(type).substr(std::string("Brenvik/").size());
        switch (type) {
        case PawnType::Dragonfly:
            pawns.push_back(Make(name, BuildDragonfly));
            break;
        case PawnType::Nest:
            pawns.push_back(Make(name, BuildNest));
            break;
        case PawnType::Link:
        case PawnType::Chain:
            // The type is captured by value, since the builder is kept long after this loop has
            // ended.
            pawns.push_back(Make(name, [type](GameObject& root) { BuildMarked(root, type); }));
            break;
        default:
            pawns.push_back(Make(name, BuildNormal));
            break;
        }
    }
    for (int d = 0; d < difficulties; ++d) {
        DifficultySet& set = sets[static_cast<std::size_t>(d)];
        set.enemyModel = Make("EnemyModel " + Palette::ForDifficulty(d).hour, [d](GameObject& root) { BuildEnemyModel(root, d); });
        set.animatedEnemy = Make("AnimatedEnemy " + Palette::ForDifficulty(d).hour, [d](GameObject& root) { BuildAnimatedEnemy(root, d); });
        const std::vector<Piece> layout = Layout(d);
        for (std::size_t i = 0; i < layout.size(); ++i) {
            // Copied out of the list because the layout is gone at the end of this pass, while the
            // builder below keeps its own piece.
            const Piece piece = layout[i];
            set.scenery.push_back(Make("Scenery " + std::to_string(i), [piece, d](GameObject& root) { BuildPiece(root, piece, d); }));
        }
    }
    metaBallCamera = Make("MetaBallCamera", BuildMetaBallCamera);
}

// Must run before anything is loaded through the references. The keys here and those in
// PawnReferences and DifficultyReferences come from the same functions and the same counts, so
// each reference has its template.
void PuzzleTemplates::Register(Engine::AssetRegistry& registry) const {
    registry.RegisterTemplate(tileKey, tile);
    for (std::size_t i = 0; i < pawns.size(); ++i) {
        registry.RegisterTemplate(PawnKey(PawnKinds()[i]), pawns[i]);
    }
    for (int d = 0; d < difficulties; ++d) {
        const DifficultySet& set = sets[static_cast<std::size_t>(d)];
        registry.RegisterTemplate(EnemyModelKey(d), set.enemyModel);
        registry.RegisterTemplate(AnimatedEnemyKey(d), set.animatedEnemy);
        for (std::size_t i = 0; i < set.scenery.size(); ++i) {
            registry.RegisterTemplate(SceneryKey(d, static_cast<int>(i)), set.scenery[i]);
        }
    }
    registry.RegisterTemplate(metaBallCameraKey, metaBallCamera);
}

std::vector<Brenvik::AssetLoader::PawnTypes> PuzzleTemplates::PawnReferences() const {
    std::vector<Brenvik::AssetLoader::PawnTypes> references;
    for (const PawnType type : PawnKinds()) {
        references.push_back({type, PawnKey(type)});
    }
    return references;
}

// The position in the result is the difficulty, so the sets must be appended in rising order.
std::vector<Brenvik::AssetLoader::DifficultyAssets> PuzzleTemplates::DifficultyReferences() const {
    std::vector<Brenvik::AssetLoader::DifficultyAssets> references;
    for (int d = 0; d < difficulties; ++d) {
        Brenvik::AssetLoader::DifficultyAssets assets{EnemyModelKey(d), AnimatedEnemyKey(d), {}};
        for (std::size_t i = 0; i < sets[static_cast<std::size_t>(d)].scenery.size(); ++i) {
            assets.SceneObjects.emplace_back(SceneryKey(d, static_cast<int>(i)));
        }
        references.push_back(std::move(assets));
    }
    return references;
}

// A type without its own template, such as Enemy or Lock, gets the normal pawn at index 0;
// Dragonfly is found at index 1.
const Engine::Template& PuzzleTemplates::Pawn(PawnType type) const {
    const auto& kinds = PawnKinds();
    const auto found = std::find(kinds.begin(), kinds.end(), type);
    const std::size_t index = found == kinds.end() ? 0 : static_cast<std::size_t>(found - kinds.begin());
    return *pawns[index];
}

// Plain pointers, in the order of PawnKinds. They do not keep the templates alive, so use them
// only while this object exists.
std::vector<const Engine::Template*> PuzzleTemplates::Pawns() const {
    std::vector<const Engine::Template*> list;
    for (const auto& pawn : pawns) {
        list.push_back(pawn.get());
    }
    return list;
}

const Engine::Template& PuzzleTemplates::EnemyModel(int difficulty) const {
    // The difficulty is clamped before it is used as an index, here and in the two methods below,
    // so callers may pass a value outside the range.
    return *sets[static_cast<std::size_t>(Palette::Clamp(difficulty))].enemyModel;
}

const Engine::Template& PuzzleTemplates::AnimatedEnemy(int difficulty) const {
    return *sets[static_cast<std::size_t>(Palette::Clamp(difficulty))].animatedEnemy;
}

// Returns the pieces in layout order, the same numbering that the scenery keys use; like the
// pawns, they stay owned by this object.
std::vector<const Engine::Template*> PuzzleTemplates::Scenery(int difficulty) const {
    std::vector<const Engine::Template*> list;
    for (const auto& piece : sets[static_cast<std::size_t>(Palette::Clamp(difficulty))].scenery) {
        list.push_back(piece.get());
    }
    return list;
}

} // namespace Content
