/*
 * Builds the pond behind the title screen as templates: one background shared by every difficulty,
 * and one environment for each palette. RegisterAssets puts both kinds into the registry under
 * fixed keys, and Environments lists the environment keys in difficulty order. The builders fill
 * the root they are given, mostly by the same chain: Anchored places a holder in the view, LayFlat
 * draws shapes on its child, and Decorate marks the pieces the layout check must watch. The two
 * kinds share the PondLayers layers, so their draw orders have to be chosen together. Shapes take
 * fixed seeds derived from an index or the difficulty, not from a random source.
 */
#include "content/menus/TitleScenery.h"

#include "content/look/DragonflyWings.h"
#include "content/look/Palette.h"
#include "content/look/PondLayers.h"
#include "content/look/PondShapes.h"
#include "content/look/PondWater.h"
#include "content/look/ViewAnchor.h"
#include "brenvik/presentation/TitleScreenWater.h"
#include "content/menus/DragonflyPass.h"
#include "content/menus/DriftingShine.h"
#include "content/menus/HourLight.h"
#include "content/menus/PondDrift.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Decoration.h"

namespace Content {

namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

// Takes the shapes by value and moves them into a new renderer on the object. The renderer is
// returned so that the call can be wrapped in Decorate; scenery laid without that wrapper carries
// no Decoration.
Engine::ShapeRenderer& LayFlat(GameObject& object, PondShapes::Shapes shapes, int layer, int order = 0,
                               Engine::Color tint = Engine::Color::White()) {
    auto& renderer = object.AddComponent<Engine::ShapeRenderer>(std::move(shapes));
    renderer.lieFlat = true;
    renderer.settings = {layer, order, tint};
    return renderer;
}

// Scenery that floats among the interface, which the layout check keeps out from under it.
Engine::ShapeRenderer& Decorate(Engine::ShapeRenderer& renderer, const std::string& name) {
    renderer.GameObject().AddComponent<Engine::UI::Decoration>(name);
    return renderer;
}

// A piece of scenery held at a place of the view (u, v from the bottom-left), turned by yaw.
GameObject& Anchored(GameObject& root, const std::string& name, float u, float v, float yaw = 0.0f, Vector3 offset = {}) {
    // The anchor goes on the holder and the yaw on its child, so a PondDrift that callers add to
    // the returned look sits on a different object from the ViewAnchor. Anything parented to the
    // look turns with the yaw as well.
    GameObject& holder = GameObject::Create(name, &root.Transform());
    holder.AddComponent<ViewAnchor>(u, v, offset);
    GameObject& look = GameObject::Create("Look", &holder.Transform());
    look.Transform().SetLocalRotation(Quaternion::AngleAxis(yaw, Vector3::Up()));
    return look;
}

// The place and yaw are handed to Anchored, while the radius sizes the lily pad and any flower on
// it. An entry's position in the table matters too: it sets the pad's seed, draw order, drift and
// whether it bears a flower.
struct PadPlace {
    float u;
    float v;
    float radius;
    float yaw;
};

// Around the edges, so the panels keep the middle. The title's buttons are translucent, so
// nothing drifts under them or under the game's name: on an upright phone Play spans nearly
// the whole width, so the pads beside it sit half over the side edges, and the foot, where the
// page links, Quit and the version are, is left to the water. The layout check holds every
// one of them clear at each supported screen size.
constexpr PadPlace padPlaces[] = {
    {0.04f, 0.36f, 1.05f, 20.0f}, {0.0f, 0.28f, 0.8f, 140.0f},  {0.0f, 0.95f, 0.9f, 250.0f},
    {0.12f, 0.96f, 1.1f, 75.0f},  {0.0f, 0.52f, 0.7f, 300.0f},  {1.0f, 0.2f, 0.95f, 190.0f},
    {0.90f, 0.20f, 0.75f, 40.0f}, {1.0f, 0.63f, 1.0f, 110.0f},  {0.94f, 0.98f, 0.85f, 330.0f},
    {0.26f, 1.0f, 0.8f, 210.0f},  {0.22f, 0.72f, 0.65f, 15.0f},
};

// Uses the palette of difficulty 0 throughout, since this one background serves whichever
// environment is shown with it.
void BuildBackground(GameObject& root) {
    const Palette& palette = Palette::ForDifficulty(0);
    root.AddComponent<HourLight>();
    // The water's material carries the drift direction the title water picks; the surface
    // itself is drawn by the shine, not as a picture.
    GameObject& water = GameObject::Create("Water", &root.Transform());
    auto& surface = water.AddComponent<Engine::SpriteRenderer>();
    surface.SetEnabled(false);
    water.AddComponent<Brenvik::TitleScreenWater>(&surface);
    // The shine works with the material of the disabled sprite, so the surface has to be added
    // first and stay on this object even though it draws nothing itself.
    auto& shine = water.AddComponent<DriftingShine>(surface.material);
    shine.settings = {PondLayers::waterEffect, 0, Engine::Color::White()};
    int index = 0;
    for (const PadPlace& place : padPlaces) {
        GameObject& look = Anchored(root, "Pad" + std::to_string(index), place.u, place.v, place.yaw);
        // The remainders by 3 and 5 vary the drift without a random source. Pad 7 gets 0.15, 18
        // and 9.1, for example. A pair of the first two values would repeat only after 15 pads,
        // more than the table holds.
        look.AddComponent<PondDrift>(0.12f + 0.03f * static_cast<float>(index % 3), 14.0f + 2.0f * static_cast<float>(index % 5),
                                     6.0f, static_cast<float>(index) * 1.3f);
        Decorate(LayFlat(look, PondShapes::LilyPad(palette, 700u + static_cast<std::uint32_t>(index), place.radius), PondLayers::pad,
                         index),
                 "Pad" + std::to_string(index));
        // Picks pads 1, 5 and 9. The flower is a child of the pad's look, so it follows the pad's
        // drift, and its offset and size scale with the radius: a pad of 0.8 gives an offset of
        // 0.2 and -0.12 and a flower of 0.336.
        if (index % 4 == 1) {
            GameObject& flower = GameObject::Create("Flower", &look.Transform());
            flower.Transform().SetLocalPosition({place.radius * 0.25f, 0.02f, -place.radius * 0.15f});
            Decorate(LayFlat(flower, PondShapes::Flower(palette, 900u + static_cast<std::uint32_t>(index), place.radius * 0.42f),
                             PondLayers::onPad, index),
                     "Flower" + std::to_string(index));
        }
        ++index;
    }

    GameObject& flight = GameObject::Create("Dragonfly", &root.Transform());
    flight.Transform().SetPosition({0.0f, 0.6f, 0.0f});
    flight.AddComponent<DragonflyPass>();
    // The shadow is a sibling of the look, not its child, so both follow the flight but need the
    // same 1.6 scale set separately. Change one and the other should follow.
    GameObject& shadow = GameObject::Create("Shadow", &flight.Transform());
    shadow.Transform().SetLocalPosition({0.25f, -0.5f, -0.35f});
    shadow.Transform().SetLocalScale(Vector3::One() * 1.6f);
    LayFlat(shadow, PondShapes::DropShadow({0, -0.15f}, {0.36f, 0.62f}, 0.22f), PondLayers::onPad);
    GameObject& look = GameObject::Create("Look", &flight.Transform());
    look.Transform().SetLocalScale(Vector3::One() * 1.6f);
    LayFlat(look, PondShapes::DragonflyBody(palette), PondLayers::dragonfly, 2);
    std::vector<DragonflyWings::Wing> wings;
    // Wings come in pairs that share z, length and phase, the second yaw being 180 minus the
    // first: -12 gives 192, and 14 gives 166. The pairs differ in phase by 0.5, so they do not
    // beat alike.
    const struct {
        const char* name;
        float z;
        float yaw;
        float length;
        float phase;
    } poses[] = {{"WingFR", 0.11f, -12.0f, 0.44f, 0.0f},
                 {"WingFL", 0.11f, 192.0f, 0.44f, 0.0f},
                 {"WingHR", 0.04f, 14.0f, 0.40f, 0.5f},
                 {"WingHL", 0.04f, 166.0f, 0.40f, 0.5f}};
    for (const auto& pose : poses) {
        GameObject& wing = GameObject::Create(pose.name, &look.Transform());
        wing.Transform().SetLocalPosition({0, 0, pose.z});
        wing.Transform().SetLocalRotation(Quaternion::AngleAxis(pose.yaw, Vector3::Up()));
        LayFlat(wing, PondShapes::DragonflyWing(palette, pose.length, 0.12f), PondLayers::dragonfly, 1);
        // Keeps a plain pointer to the wing object, which hangs below the same flight object that
        // receives the DragonflyWings component.
        wings.push_back({&wing, pose.phase});
    }
    flight.AddComponent<DragonflyWings>(nullptr, std::move(wings));
}

void BuildEnvironment(GameObject& root, int difficulty) {
    const Palette& palette = Palette::ForDifficulty(difficulty);
    auto& water = root.AddComponent<PondWater>(palette);
    water.settings = {PondLayers::water, 0, Engine::Color::White()};
    // Difficulties start 13 seeds apart and use offsets up to 8, so their ranges stay separate: 40
    // to 48 for difficulty 0, 53 to 61 for difficulty 1. A piece with an offset of 13 or more
    // would run into the next range.
    const std::uint32_t seed = 40u + static_cast<std::uint32_t>(difficulty) * 13u;

    LayFlat(Anchored(root, "ReedsLeft", 0.0f, 0.95f, 10.0f), PondShapes::ReedClump(palette, seed, 2.4f), PondLayers::tallScenery);
    LayFlat(Anchored(root, "ReedsRight", 1.0f, 0.05f, 200.0f), PondShapes::ReedClump(palette, seed + 1u, 2.2f), PondLayers::tallScenery);
    LayFlat(Anchored(root, "ReedsCorner", 1.0f, 0.98f, 120.0f), PondShapes::ReedClump(palette, seed + 2u, 1.6f), PondLayers::tallScenery);
    // Like the pads, the stone and the leaves keep off the buttons' band and the foot.
    Decorate(LayFlat(Anchored(root, "Stone", 0.0f, 0.72f, 0.0f, {0.6f, 0.0f, 0.0f}), PondShapes::Stone(palette, seed + 3u, 1.1f),
                     PondLayers::scenery),
             "Stone");
    Decorate(LayFlat(Anchored(root, "Leaves", 0.2f, 0.64f), PondShapes::FloatingLeaves(palette, seed + 4u, 0.9f),
                     PondLayers::underPad),
             "Leaves");
    Decorate(LayFlat(Anchored(root, "Leaves2", 0.93f, 0.33f), PondShapes::FloatingLeaves(palette, seed + 5u, 0.8f),
                     PondLayers::underPad),
             "Leaves2");
    // Difficulty 1 gets no extra piece. Difficulties 2 and 3 share the log's place but not its
    // seed, which is 73 for one and 86 for the other.
    switch (difficulty) {
    case 0:
        LayFlat(Anchored(root, "Mist", 0.5f, 0.85f), PondShapes::Mist(palette, seed + 6u, 6.0f), PondLayers::tallScenery, 5);
        break;
    case 2:
    case 3:
        Decorate(LayFlat(Anchored(root, "Log", 1.0f, 0.62f, 75.0f, {-0.4f, 0.0f, 0.0f}),
                         PondShapes::Log(palette, seed + 7u, 3.2f, 0.35f), PondLayers::scenery),
                 "Log");
        break;
    case 4:
        LayFlat(Anchored(root, "Moon", 0.8f, 0.78f), PondShapes::Moon(palette, 1.1f), PondLayers::waterEffect);
        break;
    default:
        break;
    }
    // The difficulty's creature keeps watch from a pad at the lower edge.
    GameObject& creaturePad = Anchored(root, "CreaturePad", 1.0f, 0.39f, 35.0f, {-0.4f, 0.0f, 0.3f});
    creaturePad.AddComponent<PondDrift>(0.08f, 17.0f, 4.0f, 2.0f);
    // Order 30 keeps this pad apart from the background's pads, which use orders 0 to 10 in the
    // same layer.
    Decorate(LayFlat(creaturePad, PondShapes::LilyPad(palette, seed + 8u, 1.05f), PondLayers::pad, 30), "CreaturePad");
    GameObject& creature = GameObject::Create("Creature", &creaturePad.Transform());
    creature.Transform().SetLocalPosition({0.0f, 0.05f, 0.0f});
    // Adds to the pad's own yaw of 35, so before any drift the creature stands at 175 relative to
    // the holder.
    creature.Transform().SetLocalRotation(Quaternion::AngleAxis(140.0f, Vector3::Up()));
    creature.Transform().SetLocalScale(Vector3::One() * 1.45f);
    LayFlat(creature, PondShapes::Creature(difficulty, palette), PondLayers::creature, 0, palette.skyLight);
}

} // namespace

// Difficulty 2 gives "title/environment2". Registration and the list of environments both go
// through here, which keeps their keys in step.
std::string TitleScenery::EnvironmentKey(int difficulty) { return "title/environment" + std::to_string(difficulty); }

std::vector<Engine::AssetReference> TitleScenery::Environments() {
    std::vector<Engine::AssetReference> keys;
    for (int d = 0; d < Palette::Count; ++d) {
        keys.emplace_back(EnvironmentKey(d));
    }
    return keys;
}

std::shared_ptr<Engine::Template> TitleScenery::Background() {
    return std::make_shared<Engine::Template>("TitleBackground", [](GameObject& root) { BuildBackground(root); });
}

std::shared_ptr<Engine::Template> TitleScenery::Environment(int difficulty) {
    // The difficulty is captured by value because the template keeps the function after this call
    // has returned, when a reference to the parameter would dangle.
    return std::make_shared<Engine::Template>("TitleEnvironment" + std::to_string(difficulty),
                                              [difficulty](GameObject& root) { BuildEnvironment(root, difficulty); });
}

// Can be called again on the same registry: a key that is already registered keeps its template,
// and only the absent ones are filled in.
void TitleScenery::RegisterAssets(Engine::AssetRegistry& registry) {
    if (!registry.IsRegistered(backgroundKey)) {
        registry.RegisterTemplate(backgroundKey, Background());
    }
    for (int d = 0; d < Palette::Count; ++d) {
        if (!registry.IsRegistered(EnvironmentKey(d))) {
            registry.RegisterTemplate(EnvironmentKey(d), Environment(d));
        }
    }
}

} // namespace Content
