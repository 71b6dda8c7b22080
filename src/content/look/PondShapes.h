#pragma once

#include "content/look/Palette.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Shape.h"

#include <cstdint>
#include <vector>

namespace Content {

// Every picture of the pond, drawn from vector shapes in a shape's own plane (x right, y
// forward: creatures look along +y). Sizes are world units; a tile's hexagon reaches 0.995
// from its centre. Pictures that vary from copy to copy take a seed, so one seed always gives
// the same picture.
class PondShapes {
public:
    using Shapes = std::vector<Engine::Shape>;

    static constexpr float padRadius = 0.78f;

    // Small helpers the pictures are made of.
    static std::vector<Engine::Vector2> Ring(Engine::Vector2 centre, float radius, int count, float startDegrees = 0.0f);
    // Pointy-topped, like the board's tiles.
    static Engine::Shape Hexagon(float radius, Engine::Paint fill);
    // A pointed leaf or petal from its base along a direction (degrees from +x).
    static Engine::Shape Petal(Engine::Vector2 base, float degrees, float length, float width, Engine::Paint fill);
    // An ellipse turned by degrees.
    static Engine::Shape TurnedEllipse(Engine::Vector2 centre, Engine::Vector2 radii, float degrees, Engine::Paint fill);
    // A lumpy round outline (stones, bushes), its wobble a fraction of the radius.
    static Engine::Shape Blob(Engine::Vector2 centre, float radius, float wobble, std::uint32_t seed, Engine::Paint fill);
    static Engine::Shape RippleRing(Engine::Vector2 centre, float radius, float width, Engine::Color color);
    // A soft halo: bright at the radius, fading to nothing width away on both sides.
    static Shapes GlowRing(float radius, float width, Engine::Color color);
    static Engine::Color Shade(Engine::Color color, float factor);

    // The board.
    static Shapes TileFace(float radius);
    // The frame over the pad of the selected (or refused) tile; white, tinted by the tile.
    static Shapes TileFrame(float radius);
    static Shapes FinishFill(const Palette& palette);
    static Shapes ActiveIndicator(const Palette& palette);

    // High contrast: a dark silhouette of the shapes, widened by width on every side, to draw
    // behind them; and a black and white dashed double ring that marks the finish by pattern.
    static constexpr float outlineWidth = 0.045f;
    static Shapes Outline(const Shapes& shapes, float width = outlineWidth);
    static Shapes FinishPattern();

    // Pads and what stands on them.
    static Shapes LilyPad(const Palette& palette, std::uint32_t seed, float radius = padRadius);
    static Shapes LockStone(const Palette& palette, std::uint32_t seed);
    static Shapes LinkKnot(const Palette& palette);
    static Shapes ChainLinks(const Palette& palette);
    static Shapes Nest(const Palette& palette, std::uint32_t seed);
    static Shapes Egg(const Palette& palette, Engine::Vector2 centre, float degrees);
    static Shapes WadingRings(const Palette& palette);

    // The dragonfly: body, and one wing reaching along +x (mirror it for the left side).
    static Shapes DragonflyBody(const Palette& palette);
    static Shapes DragonflyWing(const Palette& palette, float length, float width);
    static Shapes DropShadow(Engine::Vector2 centre, Engine::Vector2 radii, float alpha);

    // The five creatures, one per difficulty: frogs, fish, turtles, herons, owls.
    static Shapes Creature(int difficulty, const Palette& palette);
    static Shapes Frog(const Palette& palette);
    static Shapes Fish(const Palette& palette);
    static Shapes Turtle(const Palette& palette);
    static Shapes Heron(const Palette& palette);
    static Shapes Owl(const Palette& palette);
    // What the catching creature reaches out with (tongue, snap, beak), along +y from 0 to 1.
    static Shapes CatchReach(int difficulty, const Palette& palette);

    // Scenery around the board.
    static Shapes Flower(const Palette& palette, std::uint32_t seed, float radius);
    static Shapes ReedClump(const Palette& palette, std::uint32_t seed, float size);
    static Shapes Stone(const Palette& palette, std::uint32_t seed, float radius);
    static Shapes Log(const Palette& palette, std::uint32_t seed, float length, float radius);
    static Shapes FloatingLeaves(const Palette& palette, std::uint32_t seed, float size);
    static Shapes Moon(const Palette& palette, float radius);
    static Shapes Mist(const Palette& palette, std::uint32_t seed, float size);
};

} // namespace Content
