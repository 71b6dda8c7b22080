/*
 * Builds the pond's drawings as lists of shapes round a local origin. A list runs from back to
 * front: shadows go in first, and later shapes cover the ends of earlier ones. Helpers give
 * directions, seeded random numbers and common outlines, and the larger drawings are put together
 * from these with colours from a Palette. Nothing is kept between calls, so a drawing depends on
 * its arguments alone. Where a seed is taken, the numbers drawn from it depend on the order of the
 * calls, so adding or moving a draw changes what comes after it.
 */
#include "content/look/PondShapes.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Content {

namespace {

using Engine::Color;
using Engine::Paint;
using Engine::Shape;
using Engine::Vector2;

constexpr float degToRad = 0.017453292f;

// Angles run counter-clockwise from the right with y up the screen, so Dir(0) is (1, 0), Dir(90)
// is (0, 1) and Dir(270) points to the bottom. The angles of petals, arcs and turned ellipses
// below are read the same way.
Vector2 Dir(float degrees) { return {std::cos(degrees * degToRad), std::sin(degrees * degToRad)}; }

// A small generator of its own, so drawing a picture never disturbs the game's random numbers.
class Jitter {
public:
    // The odd multiplier gives different seeds different states, and the unsigned arithmetic
    // simply wraps. The added constant keeps seed 0 from starting at state 0, which the shifts in
    // Value could not leave.
    explicit Jitter(std::uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) {}
    // One xorshift step, then the low 24 bits divided by their largest value. A float holds 24
    // bits exactly, so the result runs from 0 to 1 with both ends possible.
    float Value() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
    }
    // Because Value can return exactly 1, max itself can come out. Counts made by cutting Range(0,
    // 3) to an int are therefore nearly always 0, 1 or 2, but 3 is possible, and code that uses
    // them has to allow for it.
    float Range(float min, float max) { return min + (max - min) * Value(); }

private:
    std::uint32_t state;
};

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

Shape Line(std::vector<Vector2> points, float width, Color color) {
    return Shape::Polyline(std::move(points), width, Paint::Solid(color));
}

// Copies the shapes and leaves the source as it was. The two lists must be different objects,
// since inserting a vector's own range into itself is not allowed.
void AppendShapes(PondShapes::Shapes& to, const PondShapes::Shapes& from) { to.insert(to.end(), from.begin(), from.end()); }

// A body outline along y from tail (y0) to head (y1), its half width given along the way.
Shape Body(float y0, float y1, const std::vector<float>& halfWidths, Paint fill) {
    std::vector<Vector2> left;
    std::vector<Vector2> right;
    // At least two widths are needed, because the position along the body is i / (n - 1). The fish
    // gives nine, so its outline moves on by an eighth of the length per width. A width of 0
    // brings both sides together in a point.
    const std::size_t n = halfWidths.size();
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        const float y = y0 + (y1 - y0) * t;
        right.push_back({halfWidths[i], y});
        left.push_back({-halfWidths[i], y});
    }
    // Up the right side and back down the left: the reversed second half makes one ring of points.
    // Joined in the same direction, the two sides would cross in the middle.
    std::vector<Vector2> outline(right.begin(), right.end());
    outline.insert(outline.end(), left.rbegin(), left.rend());
    return Shape::Polygon(std::move(outline), fill);
}

// The spread is the distance from the middle to one eye, so the pupils stand twice that far apart.
// Iris, pupil and glint are pushed in that order for each eye, and their sizes follow from the
// radius.
PondShapes::Shapes Eyes(Vector2 at, float spread, float radius, Color iris, Color pupil) {
    PondShapes::Shapes eyes;
    for (const float side : {-1.0f, 1.0f}) {
        const Vector2 c{at.x + side * spread, at.y};
        eyes.push_back(Shape::Circle(c, radius, Paint::Radial(c, radius, Color::Lerp(iris, Color::White(), 0.25f), iris))
                           .WithStroke(Paint::Solid(PondShapes::Shade(iris, 0.45f)), radius * 0.18f));
        eyes.push_back(Shape::Circle(c + Vector2{0.0f, radius * 0.1f}, radius * 0.5f, Paint::Solid(pupil)));
        // The offset is not multiplied by side, so the glint sits up and to the left in both eyes,
        // as if lit from one place. Mirroring it would make the light seem to come from between
        // them.
        eyes.push_back(Shape::Circle(c + Vector2{-radius * 0.25f, radius * 0.35f}, radius * 0.2f,
                                     Paint::Solid(Color(1, 1, 1, 0.85f))));
    }
    return eyes;
}

} // namespace

// Points are evenly spaced and the first is not repeated at the end, so whoever draws a line
// through them has to close it. Six points from 30 degrees fall at 30, 90, 150, 210, 270 and 330,
// which puts one corner at the top and one at the bottom. A count of 0 gives an empty list.
std::vector<Vector2> PondShapes::Ring(Vector2 centre, float radius, int count, float startDegrees) {
    std::vector<Vector2> points;
    for (int i = 0; i < count; ++i) {
        points.push_back(centre + Dir(startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(count)) * radius);
    }
    return points;
}

// The radius reaches to the corners. The flat sides left and right are nearer, at 0.866 of it.
Shape PondShapes::Hexagon(float radius, Paint fill) { return Shape::Polygon(Ring({0, 0}, radius, 6, 30.0f), fill); }

// A pointed leaf that starts at base and runs for length in the given direction. Its half width
// follows half a sine wave: nothing at the base, width / 2 in the middle, nothing at the tip.
Shape PondShapes::Petal(Vector2 base, float degrees, float length, float width, Paint fill) {
    const Vector2 along = Dir(degrees);
    const Vector2 across{-along.y, along.x};
    std::vector<Vector2> points;
    constexpr int steps = 8;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        points.push_back(base + along * (length * t) + across * (width * 0.5f * std::sin(t * 3.14159265f)));
    }
    // The way back runs from 7 down to 1, leaving out the tip and the base that the first loop has
    // already placed. With 8 steps that makes 9 + 7 = 16 points and no doubled ones at the ends.
    for (int i = steps - 1; i > 0; --i) {
        const float t = static_cast<float>(i) / steps;
        points.push_back(base + along * (length * t) - across * (width * 0.5f * std::sin(t * 3.14159265f)));
    }
    return Shape::Polygon(std::move(points), fill);
}

// An ellipse as a polygon of 28 points, so that it can lie at an angle. radii.x is measured along
// the given direction and radii.y across it: with 90 degrees, radii.x runs up the screen.
Shape PondShapes::TurnedEllipse(Vector2 centre, Vector2 radii, float degrees, Paint fill) {
    const Vector2 along = Dir(degrees);
    const Vector2 across{-along.y, along.x};
    std::vector<Vector2> points;
    constexpr int steps = 28;
    for (int i = 0; i < steps; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / steps;
        points.push_back(centre + along * (std::cos(a) * radii.x) + across * (std::sin(a) * radii.y));
    }
    return Shape::Polygon(std::move(points), fill);
}

// A round outline pushed in and out by two sine waves and flattened a little from top to bottom.
// The same seed and wobble give the same outline at another radius, which lets a shadow match the
// stone it belongs to.
Shape PondShapes::Blob(Vector2 centre, float radius, float wobble, std::uint32_t seed, Paint fill) {
    Jitter jitter(seed);
    const float phase1 = jitter.Range(0.0f, 6.28f);
    const float phase2 = jitter.Range(0.0f, 6.28f);
    const float squash = jitter.Range(0.82f, 1.0f);
    std::vector<Vector2> points;
    constexpr int steps = 24;
    for (int i = 0; i < steps; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / steps;
        // The waves make 2 and 3 whole turns, so the outline meets itself without a step. Their
        // weights add up to 1, which keeps r within wobble of the radius: 0.60 with a wobble of
        // 0.06 stays between 0.564 and 0.636. A wobble below 1 keeps r above zero.
        const float r = radius * (1.0f + wobble * (0.6f * std::sin(2.0f * a + phase1) + 0.4f * std::sin(3.0f * a + phase2)));
        points.push_back(centre + Vector2{std::cos(a) * r, std::sin(a) * r * squash});
    }
    return Shape::Polygon(std::move(points), fill);
}

// The paint fades from the centre to just past the ring, so the band shows the far end of that
// fade. At radius 0.42 and width 0.025 the line lies 0.42 / 0.445 = 0.94 of the way out and has
// about 0.39 of the colour's alpha.
Shape PondShapes::RippleRing(Vector2 centre, float radius, float width, Color color) {
    return Shape::Arc(centre, radius, 0.0f, 360.0f, width, Paint::Radial(centre, radius + width, color, color.WithAlpha(color.a * 0.35f)));
}

PondShapes::Shapes PondShapes::GlowRing(float radius, float width, Color color) {
    // The radial paint is stretched past full alpha so that the bright middle of the band sits at
    // the radius and each side fades out over its half.
    Shapes glow;
    // The glow reaches width to either side of the radius. The width has to be above zero, because
    // the outer half divides by it. When the radius is smaller than the width, the inner edge
    // stops at the centre.
    const float outer = radius + width;
    const float inner = std::max(0.0f, radius - width);
    const float a = color.a;
    // Outer half: full at the radius, clear at radius + width.
    glow.push_back(Shape::Arc({0, 0}, radius + width * 0.5f, 0, 360, width,
                              Paint::Radial({0, 0}, outer, color.WithAlpha(a * outer / width), color.WithAlpha(0.0f))));
    // Inner half: clear at radius - width, full at the radius.
    const float span = radius - inner;
    // At radius 0 there is no inner half, and the test also keeps k from dividing by zero.
    if (span > 0.0f) {
        const Color clear = color.WithAlpha(0.0f);
        const Color full = color.WithAlpha(a);
        const float k = radius / span; // alpha grows from inner to radius
        // The paint starts at the centre, far inside the band, so its first alpha is negative to
        // make it cross zero at inner. With radius 0.82 and width 0.14, span is 0.14, k is 5.86
        // and the factor is -4.86, which calls for a Lerp that extrapolates. From there alpha
        // climbs by k over the radius: -4.86 + 5.86 * 0.68 / 0.82 comes to 0 at inner, and the end
        // is full.
        glow.push_back(Shape::Arc({0, 0}, inner + span * 0.5f, 0, 360, span,
                                  Paint::Radial({0, 0}, radius, Color::Lerp(clear, full, 1.0f - k), full)));
    }
    return glow;
}

// Factors below 1 darken and those above 1 brighten. Each channel stops at 1 by itself: 0.9 at
// factor 1.25 would be 1.125 and becomes 1, so a strongly brightened colour can shift in hue.
// Alpha passes through unchanged.
Color PondShapes::Shade(Color color, float factor) {
    return {std::min(1.0f, color.r * factor), std::min(1.0f, color.g * factor), std::min(1.0f, color.b * factor), color.a};
}

PondShapes::Shapes PondShapes::TileFace(float radius) {
    // White, so the tile's colour can tint it: a soft fill and a finer, brighter edge.
    Shapes face;
    // The fill reaches full alpha at the corners. In the middle of a side, 0.866 of the radius
    // out, it has 0.55 + 0.45 * 0.866 = 0.94.
    face.push_back(Hexagon(radius, Paint::Radial({0, 0}, radius, Color(1, 1, 1, 0.55f), Color(1, 1, 1, 1.0f)))
                       .WithStroke(Paint::Solid(Color(1, 1, 1, 1.0f)), 0.035f));
    return face;
}

PondShapes::Shapes PondShapes::TileFrame(float radius) {
    Shapes frame;
    const std::vector<Vector2> corners = Ring({0, 0}, radius, 6, 30.0f);
    // A wide faint band first, then a thin full line over it, which gives the line a soft border.
    // The last argument closes the path; without it the sixth side, from the last corner back to
    // the first, would be left open.
    frame.push_back(Shape::Polyline(corners, 0.16f, Paint::Solid(Color(1, 1, 1, 0.25f)), true));
    frame.push_back(Shape::Polyline(corners, 0.055f, Paint::Solid(Color(1, 1, 1, 1.0f)), true));
    // Small chevrons at the corners point in to the centre of the turn.
    for (const Vector2 c : Ring({0, 0}, radius * 0.86f, 6, 30.0f)) {
        // A negative multiple of the corner points back to the centre, so one formula serves all
        // six corners. At radius 1 the corner point c is 0.86 out, the tip lies 0.103 further in
        // and the base reaches 0.062 to each side.
        const Vector2 in = c * -0.12f;
        const Vector2 side{-in.y * 0.6f, in.x * 0.6f};
        frame.push_back(Shape::Polygon({c + side, c + in, c - side}, Paint::Solid(Color(1, 1, 1, 0.9f))));
    }
    return frame;
}

PondShapes::Shapes PondShapes::FinishFill(const Palette& palette) {
    Shapes fill;
    const Color glow = palette.finishGlow;
    // A golden frame of light round the pad, with a star at each corner of the hexagon.
    AppendShapes(fill, GlowRing(0.90f, 0.16f, glow.WithAlpha(0.75f)));
    // The clear fill leaves the middle open, so that just the stroke is seen and the tile beneath
    // stays visible.
    fill.push_back(Shape::Polygon(Ring({0, 0}, 0.95f, 6, 30.0f), Paint::Solid(Color::Clear()))
                       .WithStroke(Paint::Solid(glow.WithAlpha(0.95f)), 0.05f));
    for (const Vector2 corner : Ring({0, 0}, 0.80f, 6, 30.0f)) {
        std::vector<Vector2> star;
        // Eight points, 45 degrees apart, that alternate between 0.12 and 0.035 from the corner
        // give a star with four thin rays: up, left, down and right.
        for (int k = 0; k < 8; ++k) {
            const float r = k % 2 == 0 ? 0.12f : 0.035f;
            star.push_back(corner + Dir(90.0f + 45.0f * static_cast<float>(k)) * r);
        }
        fill.push_back(Shape::Polygon(std::move(star), Paint::Radial(corner, 0.12f, Color::White(), glow)));
    }
    return fill;
}

PondShapes::Shapes PondShapes::Outline(const Shapes& shapes, float width) {
    // Shadows, glows and clear fills are no part of the silhouette.
    const auto solid = [](const std::optional<Paint>& paint) { return paint && std::max(paint->from.a, paint->to.a) >= 0.5f; };
    const Paint dark = Paint::Solid(Color::Hex(0x101418));
    Shapes outline;
    for (const Shape& shape : shapes) {
        bool filled = solid(shape.fill);
        // A shape may carry a list of colours besides its fill, and one of them at half alpha or
        // more is enough to count it as filled.
        for (const Color& color : shape.colors) {
            filled = filled || color.a >= 0.5f;
        }
        const bool stroked = solid(shape.stroke);
        if (!filled && !stroked) {
            continue;
        }
        Shape copy = shape;
        // The copy's own colours go, so that the flat dark paint is what remains to draw it with.
        // The shapes handed in are not altered.
        copy.colors.clear();
        // A shape that was just a line or an open ring keeps no fill; filling it would turn the
        // ring into a disc.
        copy.fill = filled ? std::optional<Paint>(dark) : std::nullopt;
        copy.stroke = dark;
        // Twice the width is added because a stroke spreads to both sides of its path. A stroke of
        // 0.03 with an outline width of 0.02 becomes 0.07, which shows 0.02 beyond each edge of
        // the original.
        copy.strokeWidth = (stroked ? shape.strokeWidth : 0.0f) + 2.0f * width;
        outline.push_back(std::move(copy));
    }
    return outline;
}

PondShapes::Shapes PondShapes::FinishPattern() {
    Shapes pattern;
    const int dashes = 12;
    const float step = 360.0f / static_cast<float>(dashes);
    for (const float radius : {0.86f, 0.66f}) {
        // The dark ring goes in first and is wider than the white dashes, 0.10 against 0.07. That
        // leaves a dark edge of 0.015 on both sides of them and dark gaps between them.
        pattern.push_back(Shape::Arc({0, 0}, radius, 0, 360, 0.10f, Paint::Solid(Color::Hex(0x101418))));
        // The inner ring's dashes sit between the outer ring's, a checker round the pad.
        const float offset = radius < 0.8f ? step * 0.5f : 0.0f;
        // Steps of two draw every other dash: six white ones of 30 degrees, each followed by 30
        // degrees of the dark ring. An odd number of dashes would put two white ones next to each
        // other where the ring closes.
        for (int k = 0; k < dashes; k += 2) {
            const float start = offset + step * static_cast<float>(k);
            pattern.push_back(Shape::Arc({0, 0}, radius, start, start + step, 0.07f, Paint::Solid(Color::White())));
        }
    }
    return pattern;
}

PondShapes::Shapes PondShapes::ActiveIndicator(const Palette& palette) {
    const Color light = Mix(palette.accent, Color::White(), 0.55f);
    // The glow fades out at 0.68 and 0.96, and the thin white line added next runs along its
    // brightest part at 0.82. The two radii have to change together.
    Shapes ring = GlowRing(0.82f, 0.14f, light.WithAlpha(0.9f));
    ring.push_back(Shape::Arc({0, 0}, 0.82f, 0, 360, 0.045f, Paint::Solid(Color(1, 1, 1, 0.95f))));
    return ring;
}

// A leaf with a notch, built round the origin. The notch's direction and width come first from the
// seed, and the outline, the inner leaf and the veins are all measured from them, so they stay in
// line.
PondShapes::Shapes PondShapes::LilyPad(const Palette& palette, std::uint32_t seed, float radius) {
    Jitter jitter(seed);
    const float notch = jitter.Range(0.0f, 360.0f);
    const float notchHalf = jitter.Range(9.0f, 15.0f);
    // Up to 6 percent darker or lighter, so that pads side by side differ. The light colour takes
    // half the change, which keeps the middles of the pads closer to each other than their rims.
    const float tint = jitter.Range(-0.06f, 0.06f);
    const Color dark = Shade(palette.padDark, 1.0f + tint);
    const Color light = Shade(palette.padLight, 1.0f + tint * 0.5f);
    const float w1 = jitter.Range(0.0f, 6.28f);

    // The outline: a slightly lumpy disc with a wedge cut from the rim to the centre.
    std::vector<Vector2> outline{Dir(notch) * (radius * 0.06f)};
    constexpr int steps = 40;
    // The list already holds a point near the centre; these 41 points go round from one lip of the
    // notch to the other, and closing the polygon cuts the wedge. With a notchHalf of 12 the sweep
    // is 336 degrees in steps of 8.4. The loop includes the last step, without which the notch
    // would be wider on one side.
    for (int i = 0; i <= steps; ++i) {
        const float a = notch + notchHalf + (360.0f - 2.0f * notchHalf) * static_cast<float>(i) / steps;
        // Three shallow waves round the rim, 2.5 percent of the radius high. The two ends need not
        // match, since the notch lies between them.
        const float r = radius * (1.0f + 0.025f * std::sin(a * degToRad * 3.0f + w1));
        outline.push_back(Dir(a) * r);
    }
    Shapes pad;
    // Shadow on the water, a little towards the bottom of the screen.
    std::vector<Vector2> shadow;
    // The shadow and the inner leaf are scaled copies of the same points, so their notches face
    // the same way as the pad's.
    for (const Vector2 p : outline) {
        shadow.push_back(p * 1.04f + Vector2{0.03f, -0.06f});
    }
    pad.push_back(Shape::Polygon(std::move(shadow), Paint::Solid(palette.padShadow)));
    // The outline is not moved from here, as the shadow's points were, because the inner leaf
    // below is still made from it.
    pad.push_back(Shape::Polygon(outline, Paint::Radial({-0.12f * radius, 0.15f * radius}, radius * 1.15f, light, dark))
                      .WithStroke(Paint::Solid(palette.padRim), 0.03f));
    // A lighter inner leaf gives the layered look.
    std::vector<Vector2> inner;
    for (const Vector2 p : outline) {
        inner.push_back(p * 0.72f);
    }
    pad.push_back(Shape::Polygon(std::move(inner), Paint::Radial({-0.1f * radius, 0.12f * radius}, radius * 0.8f,
                                                                 Mix(light, Color::White(), 0.12f).WithAlpha(0.55f),
                                                                 light.WithAlpha(0.0f))));
    // Veins from the heart of the notch outwards.
    const int veins = 7 + static_cast<int>(jitter.Range(0.0f, 3.0f));
    // There are 7 to 9 veins, or 10 on the topmost draw, so veins - 1 is at least 6 and the
    // spacing never divides by zero.
    for (int v = 0; v < veins; ++v) {
        // The fan keeps 12 degrees away from both lips of the notch. With a notchHalf of 12 it
        // starts 24 degrees past the notch and covers 312, so seven veins stand 52 degrees apart.
        const float a = notch + notchHalf + 12.0f + (360.0f - 2.0f * notchHalf - 24.0f) * static_cast<float>(v) / static_cast<float>(veins - 1);
        // The bend turns the middle point alone. The vein curves a little, but its end stays
        // evenly spaced between its neighbours.
        const float bend = jitter.Range(-6.0f, 6.0f);
        pad.push_back(Line({Dir(notch) * (radius * 0.08f), Dir(a + bend) * (radius * 0.45f), Dir(a) * (radius * 0.88f)},
                           0.018f, palette.padVein));
    }
    // A few dew drops catch the light.
    const int drops = static_cast<int>(jitter.Range(0.0f, 3.0f));
    for (int d = 0; d < drops; ++d) {
        const Vector2 at = Dir(jitter.Range(0.0f, 360.0f)) * (radius * jitter.Range(0.3f, 0.7f));
        pad.push_back(Shape::Circle(at, 0.035f, Paint::Radial(at + Vector2{-0.01f, 0.01f}, 0.035f, Color(1, 1, 1, 0.9f),
                                                              Color(1, 1, 1, 0.15f))));
    }
    return pad;
}

PondShapes::Shapes PondShapes::LockStone(const Palette& palette, std::uint32_t seed) {
    Shapes lock;
    // The shadow and the stone share seed and wobble, so their outlines match; the shadow is
    // slightly larger and shifted down. Giving one of them another seed would make the shadow
    // stick out in odd places.
    lock.push_back(Blob({0.03f, -0.07f}, 0.62f, 0.06f, seed, Paint::Solid(Color(0, 0, 0, 0.35f))));
    lock.push_back(Blob({0, 0}, 0.60f, 0.06f, seed, Paint::Radial({-0.18f, 0.2f}, 0.8f, Mix(palette.lockStone, Color::White(), 0.3f), palette.lockStone))
                       .WithStroke(Paint::Solid(palette.lockDark), 0.035f));
    // Cracks, moss and the iron ring round the keyhole.
    lock.push_back(Line({{-0.45f, 0.18f}, {-0.30f, 0.12f}, {-0.22f, 0.22f}}, 0.02f, Shade(palette.lockStone, 0.6f)));
    lock.push_back(Line({{0.28f, -0.40f}, {0.36f, -0.25f}, {0.48f, -0.22f}}, 0.02f, Shade(palette.lockStone, 0.6f)));
    // The moss patches take seeds of their own, derived from the stone's, so that they differ in
    // outline from it and from each other and still come out the same each time.
    lock.push_back(Blob({0.30f, 0.32f}, 0.10f, 0.3f, seed + 3, Paint::Solid(Color::Hex(0x6E9A4A, 0.8f))));
    lock.push_back(Blob({-0.34f, -0.30f}, 0.07f, 0.3f, seed + 5, Paint::Solid(Color::Hex(0x6E9A4A, 0.7f))));
    lock.push_back(Shape::Circle({0, 0}, 0.30f, Paint::Radial({-0.05f, 0.05f}, 0.32f, Shade(palette.chainIron, 1.05f), Shade(palette.chainIron, 0.6f)))
                       .WithStroke(Paint::Solid(palette.lockDark), 0.03f));
    lock.push_back(Shape::Circle({0, 0}, 0.21f, Paint::Solid(Shade(palette.lockStone, 0.85f))));
    // The keyhole: a round head and a widening slot.
    lock.push_back(Shape::Circle({0, 0.06f}, 0.09f, Paint::Solid(palette.lockDark)));
    // The slot starts at 0.03, inside the round head that reaches down to -0.03, so no gap shows
    // between them. It widens from 0.08 at the top to 0.15 at the bottom.
    lock.push_back(Shape::Polygon({{-0.04f, 0.03f}, {0.04f, 0.03f}, {0.075f, -0.16f}, {-0.075f, -0.16f}}, Paint::Solid(palette.lockDark)));
    return lock;
}

PondShapes::Shapes PondShapes::LinkKnot(const Palette& palette) {
    // Three golden root loops woven into one knot: the mark of pads that turn together.
    Shapes knot;
    const Color dark = Shade(palette.linkGold, 0.45f);
    const Color bright = Mix(palette.linkGold, Color::White(), 0.35f);
    // All three dark loops are laid down before the first gold one. In a single pass the dark edge
    // of a later loop would cut across the gold of an earlier one.
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < 3; ++k) {
            // The loop centres stand 0.17 from the middle and the loops have a radius of 0.19, so
            // each passes 0.02 beyond the middle and they overlap there. The small disc added
            // after the loops covers that crossing.
            const Vector2 c = Dir(90.0f + 120.0f * static_cast<float>(k)) * 0.17f;
            if (pass == 0) {
                knot.push_back(Shape::Arc(c, 0.19f, 0, 360, 0.10f, Paint::Solid(dark)));
            } else {
                knot.push_back(Shape::Arc(c, 0.19f, 0, 360, 0.06f, Paint::Radial(c, 0.25f, bright, palette.linkGold)));
            }
        }
    }
    knot.push_back(Shape::Circle({0, 0}, 0.06f, Paint::Solid(bright)).WithStroke(Paint::Solid(dark), 0.02f));
    // Root tendrils towards the neighbouring pads.
    for (int k = 0; k < 6; ++k) {
        const float a = 30.0f + 60.0f * static_cast<float>(k);
        // The middle point is turned 8 degrees from the two ends, so the tendrils bow, all in the
        // same sense round the knot.
        knot.push_back(Line({Dir(a) * 0.40f, Dir(a + 8.0f) * 0.55f, Dir(a) * 0.70f}, 0.035f, palette.linkGold.WithAlpha(0.85f)));
    }
    return knot;
}

PondShapes::Shapes PondShapes::ChainLinks(const Palette& palette) {
    // Iron chain links in a ring round the pad's heart: open ovals and links seen edge-on.
    Shapes chain;
    const Color dark = Shade(palette.chainIron, 0.35f);
    const Color light = palette.chainIron;
    for (int k = 0; k < 6; ++k) {
        // Even steps put open ovals at 90, 210 and 330 degrees, odd ones put edge-on links at 150,
        // 270 and 30. Adding 90 to the angle lays a link along the ring instead of pointing it at
        // the centre.
        const float a = 90.0f + 60.0f * static_cast<float>(k);
        const Vector2 c = Dir(a) * 0.38f;
        if (k % 2 == 0) {
            // The same oval is stroked twice, dark at 0.105 and then light at 0.055, which leaves
            // a dark edge of 0.025 on both sides of the metal. The clear fill keeps the hole open.
            chain.push_back(TurnedEllipse(c, {0.17f, 0.10f}, a + 90.0f, Paint::Solid(Color::Clear())).WithStroke(Paint::Solid(dark), 0.105f));
            chain.push_back(TurnedEllipse(c, {0.17f, 0.10f}, a + 90.0f, Paint::Solid(Color::Clear())).WithStroke(Paint::Solid(light), 0.055f));
        } else {
            const Vector2 along = Dir(a + 90.0f) * 0.15f;
            chain.push_back(Line({c - along, c + along}, 0.105f, dark));
            chain.push_back(Line({c - along, c + along}, 0.05f, light));
        }
    }
    chain.push_back(Shape::Circle({0, 0}, 0.13f, Paint::Radial({-0.03f, 0.03f}, 0.14f, Mix(light, Color::White(), 0.4f), Shade(light, 0.7f)))
                        .WithStroke(Paint::Solid(dark), 0.03f));
    chain.push_back(Shape::Circle({0, 0}, 0.05f, Paint::Solid(dark)));
    return chain;
}

// The egg has a fixed size and takes its place and tilt from the caller. The long half axis of
// 0.095 lies along the given angle.
PondShapes::Shapes PondShapes::Egg(const Palette& palette, Vector2 centre, float degrees) {
    Shapes egg;
    egg.push_back(TurnedEllipse(centre + Vector2{0.01f, -0.015f}, {0.095f, 0.075f}, degrees, Paint::Solid(Color(0, 0, 0, 0.3f))));
    egg.push_back(TurnedEllipse(centre, {0.095f, 0.075f}, degrees,
                                Paint::Radial(centre + Vector2{-0.03f, 0.03f}, 0.12f, Color::White(), Shade(palette.egg, 0.85f))));
    // The specks are placed from the egg's own angle, so they turn with it and three eggs at
    // different tilts do not look alike.
    egg.push_back(Shape::Circle(centre + Dir(degrees) * 0.04f, 0.012f, Paint::Solid(Shade(palette.nestTwig, 0.8f))));
    egg.push_back(Shape::Circle(centre - Dir(degrees + 40.0f) * 0.03f, 0.009f, Paint::Solid(Shade(palette.nestTwig, 0.8f))));
    return egg;
}

PondShapes::Shapes PondShapes::Nest(const Palette& palette, std::uint32_t seed) {
    Jitter jitter(seed);
    Shapes nest;
    nest.push_back(Shape::Circle({0.02f, -0.05f}, 0.56f, Paint::Solid(Color(0, 0, 0, 0.30f))));
    nest.push_back(Shape::Circle({0, 0}, 0.54f, Paint::Radial({0, 0}, 0.54f, palette.nestDark, palette.nestTwig)));
    nest.push_back(Shape::Circle({0, 0}, 0.30f, Paint::Radial({0, 0}, 0.30f, Shade(palette.nestDark, 0.6f), palette.nestDark)));
    // Woven twigs round the rim, light over dark.
    for (int t = 0; t < 26; ++t) {
        // Twigs stand 13.8 degrees apart and shift by up to 6 either way, so two neighbours keep
        // at least 1.8 degrees between them and the rim has no large bare stretch.
        const float a = 360.0f * static_cast<float>(t) / 26.0f + jitter.Range(-6.0f, 6.0f);
        const float r = jitter.Range(0.33f, 0.48f);
        // The sign changes from twig to twig, so neighbours lean opposite ways and cross, which
        // makes the rim look woven.
        const float lean = jitter.Range(35.0f, 60.0f) * (t % 2 == 0 ? 1.0f : -1.0f);
        const Vector2 c = Dir(a) * r;
        const Vector2 d = Dir(a + 90.0f + lean) * jitter.Range(0.12f, 0.2f);
        // Every third twig is lighter. As the lean goes by twos and the colour by threes, light
        // twigs turn up in both directions.
        nest.push_back(Line({c - d, c + d}, 0.03f, t % 3 == 0 ? Mix(palette.nestTwig, Color::White(), 0.25f) : palette.nestTwig));
    }
    // The eggs go in after the twigs so that none lies over them. The furthest reaches about 0.21
    // from the middle, well inside the hollow of 0.30.
    AppendShapes(nest, Egg(palette, {-0.09f, 0.06f}, 30.0f));
    AppendShapes(nest, Egg(palette, {0.10f, 0.04f}, -50.0f));
    AppendShapes(nest, Egg(palette, {0.0f, -0.11f}, 95.0f));
    return nest;
}

PondShapes::Shapes PondShapes::WadingRings(const Palette& palette) {
    Shapes rings;
    rings.push_back(Shape::Circle({0, 0}, 0.55f, Paint::Radial({0, 0}, 0.55f, palette.waterDeep.WithAlpha(0.35f), palette.waterDeep.WithAlpha(0.0f))));
    // The further out a ring lies, the thinner and fainter it is, as ripples die away: alpha falls
    // from 0.5 to 0.3 to 0.18. Their centres are shifted slightly, so the rings are not perfectly
    // concentric.
    rings.push_back(RippleRing({0, 0}, 0.42f, 0.025f, palette.ripple.WithAlpha(0.5f)));
    rings.push_back(RippleRing({0.02f, -0.02f}, 0.60f, 0.02f, palette.ripple.WithAlpha(0.3f)));
    rings.push_back(RippleRing({-0.02f, 0.01f}, 0.78f, 0.015f, palette.ripple.WithAlpha(0.18f)));
    return rings;
}

PondShapes::Shapes PondShapes::DropShadow(Vector2 centre, Vector2 radii, float alpha) {
    // The fade uses the larger radius so that the long ends are still shaded; with the smaller one
    // the shadow would be clear before it got there.
    return {Shape::Ellipse(centre, radii, Paint::Radial(centre, std::max(radii.x, radii.y), Color(0, 0, 0, alpha), Color(0, 0, 0, 0)))};
}

PondShapes::Shapes PondShapes::DragonflyBody(const Palette& palette) {
    Shapes body;
    const Color tail = palette.dragonflyTail;
    const Color bright = Mix(palette.dragonfly, Color::White(), 0.35f);
    // The long abdomen in segments, thinning to the tail.
    constexpr int segments = 8;
    for (int s = 0; s < segments; ++s) {
        // t runs from 0 to 7/8, so the half width shrinks from 0.045 to about 0.027. The centres
        // are 0.0625 apart and a segment is 0.072 tall, so neighbours overlap without gaps.
        // Alternating colours make the bands.
        const float t = static_cast<float>(s) / segments;
        const float y = -0.02f - t * 0.50f;
        const float w = 0.045f * (1.0f - 0.45f * t);
        body.push_back(Shape::Ellipse({0, y}, {w, 0.036f}, Paint::Linear({-w, y}, s % 2 == 0 ? bright : palette.dragonfly, {w, y}, tail)));
    }
    body.push_back(Line({{-0.02f, -0.56f}, {0.0f, -0.60f}, {0.02f, -0.56f}}, 0.015f, tail));
    // Thorax and head with the great round eyes.
    body.push_back(Shape::Ellipse({0, 0.08f}, {0.07f, 0.10f}, Paint::Radial({-0.02f, 0.11f}, 0.12f, bright, palette.dragonfly))
                       .WithStroke(Paint::Solid(tail), 0.012f));
    body.push_back(Shape::Ellipse({0, 0.20f}, {0.06f, 0.04f}, Paint::Solid(tail)));
    for (const float side : {-1.0f, 1.0f}) {
        const Vector2 c{side * 0.045f, 0.24f};
        body.push_back(Shape::Circle(c, 0.05f, Paint::Radial(c + Vector2{-0.015f, 0.015f}, 0.06f, Color::Hex(0x9FE3FF), Color::Hex(0x1B4E8C))));
        body.push_back(Shape::Circle(c + Vector2{-0.015f, 0.018f}, 0.013f, Paint::Solid(Color(1, 1, 1, 0.9f))));
    }
    return body;
}

// The wing's root is at the origin and it stretches to the right, so scaling or turning it about
// the origin leaves the root where it joins the body.
PondShapes::Shapes PondShapes::DragonflyWing(const Palette& palette, float length, float width) {
    Shapes wing;
    // The edge is meant to be more solid than the membrane but stops at full alpha: a wing alpha
    // of 0.6 would give 1.08 and becomes 1.
    const Color edge = Mix(palette.wing, Color::White(), 0.4f).WithAlpha(std::min(1.0f, palette.wing.a * 1.8f));
    wing.push_back(Petal({0, 0}, 0.0f, length, width, Paint::Linear({0, 0}, palette.wing.WithAlpha(palette.wing.a * 1.3f), {length, 0},
                                                                     palette.wing.WithAlpha(palette.wing.a * 0.7f)))
                       .WithStroke(Paint::Solid(edge), 0.008f));
    wing.push_back(Line({{0.02f, 0.0f}, {length * 0.55f, width * 0.12f}, {length * 0.95f, 0.0f}}, 0.006f, edge));
    // The dark spot near each wing tip.
    wing.push_back(Shape::Ellipse({length * 0.84f, width * 0.14f}, {0.022f, 0.011f}, Paint::Solid(Shade(palette.dragonflyTail, 0.7f).WithAlpha(0.7f))));
    return wing;
}

PondShapes::Shapes PondShapes::Frog(const Palette& palette) {
    Shapes frog;
    const Color body = palette.creature;
    const Color dark = palette.creatureMark;
    frog.push_back(Shape::Ellipse({0.03f, -0.06f}, {0.36f, 0.38f}, Paint::Solid(Color(0, 0, 0, 0.28f))));
    // Folded hind legs and little front legs.
    for (const float side : {-1.0f, 1.0f}) {
        // For an ellipse the negated angle is the mirror image, since half a turn changes nothing
        // in it. The legs go in before the body, which covers their inner ends.
        frog.push_back(TurnedEllipse({side * 0.22f, -0.18f}, {0.18f, 0.08f}, side * 60.0f, Paint::Solid(Shade(body, 0.8f)))
                           .WithStroke(Paint::Solid(dark), 0.015f));
        // A petal points one way, so its mirror image needs 180 minus the angle: -30 on the right
        // becomes 210 on the left, and 40 becomes 140 for the front legs. The other animals'
        // petals follow the same rule.
        frog.push_back(Petal({side * 0.30f, -0.30f}, side > 0 ? -30.0f : 210.0f, 0.16f, 0.09f, Paint::Solid(Shade(body, 0.85f))));
        frog.push_back(Petal({side * 0.16f, 0.12f}, side > 0 ? 40.0f : 140.0f, 0.16f, 0.06f, Paint::Solid(Shade(body, 0.85f))));
    }
    frog.push_back(Shape::Ellipse({0, 0}, {0.26f, 0.30f}, Paint::Radial({-0.06f, 0.06f}, 0.34f, palette.creatureBelly, body))
                       .WithStroke(Paint::Solid(dark), 0.02f));
    // Spots on the back.
    frog.push_back(Shape::Circle({-0.08f, -0.08f}, 0.045f, Paint::Solid(dark.WithAlpha(0.65f))));
    frog.push_back(Shape::Circle({0.09f, -0.12f}, 0.035f, Paint::Solid(dark.WithAlpha(0.65f))));
    frog.push_back(Shape::Circle({0.02f, 0.02f}, 0.03f, Paint::Solid(dark.WithAlpha(0.65f))));
    // Mouth line and the bulging eyes on top of the head.
    frog.push_back(Shape::Arc({0, 0.14f}, 0.14f, 40.0f, 140.0f, 0.015f, Paint::Solid(dark)));
    AppendShapes(frog, Eyes({0, 0.20f}, 0.12f, 0.075f, palette.eye, Color::Hex(0x151515)));
    return frog;
}

PondShapes::Shapes PondShapes::Fish(const Palette& palette) {
    Shapes fish;
    const Color body = palette.creature;
    // The shadow is the body's own row of widths, each 0.01 larger except the pointed tail, and
    // 0.02 longer at both ends. A change to the body's widths has to be made here too.
    fish.push_back(Body(-0.42f, 0.40f, {0.0f, 0.05f, 0.10f, 0.14f, 0.16f, 0.17f, 0.16f, 0.13f, 0.08f}, Paint::Solid(Color(0, 0, 0, 0.25f))));
    // Tail and fins fan out, a little transparent.
    const Color fin = Mix(body, Color::White(), 0.35f).WithAlpha(0.8f);
    // The two tail petals open 25 degrees to either side of straight back, which is 270. Like the
    // fins they go in before the body, so it hides their roots.
    fish.push_back(Petal({0, -0.36f}, 245.0f, 0.26f, 0.14f, Paint::Solid(fin)));
    fish.push_back(Petal({0, -0.36f}, 295.0f, 0.26f, 0.14f, Paint::Solid(fin)));
    fish.push_back(Petal({0.12f, 0.12f}, -35.0f, 0.20f, 0.09f, Paint::Solid(fin)));
    fish.push_back(Petal({-0.12f, 0.12f}, 215.0f, 0.20f, 0.09f, Paint::Solid(fin)));
    // Nine widths over a length of 0.78 are 0.0975 apart. The widest, 0.16, is the sixth and falls
    // at y = 0.0875, ahead of the middle; the last is 0.07, which gives a blunt nose.
    fish.push_back(Body(-0.40f, 0.38f, {0.0f, 0.04f, 0.09f, 0.13f, 0.15f, 0.16f, 0.15f, 0.12f, 0.07f},
                        Paint::Linear({-0.16f, 0}, Shade(body, 0.85f), {0.16f, 0}, Mix(body, palette.creatureBelly, 0.5f)))
                       .WithStroke(Paint::Solid(Shade(palette.creatureMark, 0.8f)), 0.015f));
    // Koi patches and the back fin.
    fish.push_back(Shape::Ellipse({0.03f, 0.12f}, {0.08f, 0.10f}, Paint::Solid(palette.creatureBelly)));
    fish.push_back(Shape::Ellipse({-0.04f, -0.10f}, {0.07f, 0.09f}, Paint::Solid(palette.creatureMark)));
    fish.push_back(Line({{0, -0.22f}, {0, 0.16f}}, 0.02f, Shade(body, 0.7f).WithAlpha(0.8f)));
    // Here the iris is a fixed pale colour and the palette's eye colour goes to the pupil, the
    // other way round from the frog.
    AppendShapes(fish, Eyes({0, 0.28f}, 0.08f, 0.035f, Color::Hex(0xF5F0E6), palette.eye));
    return fish;
}

PondShapes::Shapes PondShapes::Turtle(const Palette& palette) {
    Shapes turtle;
    const Color shell = palette.creature;
    const Color skin = palette.creatureBelly;
    const Color dark = palette.creatureMark;
    turtle.push_back(Shape::Ellipse({0.03f, -0.06f}, {0.40f, 0.44f}, Paint::Solid(Color(0, 0, 0, 0.28f))));
    for (const float side : {-1.0f, 1.0f}) {
        turtle.push_back(Petal({side * 0.22f, 0.16f}, side > 0 ? 35.0f : 145.0f, 0.24f, 0.12f, Paint::Solid(skin)).WithStroke(Paint::Solid(dark), 0.012f));
        turtle.push_back(Petal({side * 0.22f, -0.18f}, side > 0 ? -40.0f : 220.0f, 0.18f, 0.10f, Paint::Solid(skin)).WithStroke(Paint::Solid(dark), 0.012f));
    }
    turtle.push_back(Shape::Polygon({{-0.03f, -0.34f}, {0.03f, -0.34f}, {0, -0.44f}}, Paint::Solid(skin)));
    turtle.push_back(Shape::Ellipse({0, 0.40f}, {0.09f, 0.11f}, Paint::Radial({-0.02f, 0.42f}, 0.12f, Mix(skin, Color::White(), 0.2f), skin))
                         .WithStroke(Paint::Solid(dark), 0.012f));
    AppendShapes(turtle, Eyes({0, 0.44f}, 0.05f, 0.022f, Color::Hex(0x222222), Color::Hex(0x000000)));
    // The shell goes in after the legs, the tail and the head, and covers the ends where they join
    // it. Its top is at 0.35, below the eyes at 0.44, so the face stays clear.
    turtle.push_back(Shape::Ellipse({0, 0}, {0.30f, 0.35f}, Paint::Radial({-0.08f, 0.1f}, 0.40f, Mix(shell, Color::White(), 0.2f), Shade(shell, 0.75f)))
                         .WithStroke(Paint::Solid(dark), 0.025f));
    // Shell plates: one in the middle and a ring round it.
    turtle.push_back(Shape::Polygon(Ring({0, 0}, 0.11f, 6, 30.0f), Paint::Solid(Mix(shell, Color::White(), 0.12f))).WithStroke(Paint::Solid(dark), 0.018f));
    for (int k = 0; k < 6; ++k) {
        // These are the angles of the middle plate's corners, so each seam starts at a corner. It
        // ends on an ellipse of 0.28 by 0.32, just inside the shell's 0.30 by 0.35.
        const Vector2 d = Dir(30.0f + 60.0f * static_cast<float>(k));
        turtle.push_back(Line({d * 0.11f, Vector2{d.x * 0.28f, d.y * 0.32f}}, 0.016f, dark));
    }
    turtle.push_back(Shape::Ellipse({0, 0}, {0.22f, 0.26f}, Paint::Solid(Color::Clear())).WithStroke(Paint::Solid(dark.WithAlpha(0.6f)), 0.014f));
    return turtle;
}

PondShapes::Shapes PondShapes::Heron(const Palette& palette) {
    Shapes heron;
    const Color feather = palette.creature;
    const Color dark = palette.creatureMark;
    heron.push_back(Shape::Ellipse({0.04f, -0.10f}, {0.26f, 0.40f}, Paint::Solid(Color(0, 0, 0, 0.25f))));
    // Folded wings along the body, darker tips behind.
    heron.push_back(Petal({-0.02f, 0.18f}, 258.0f, 0.56f, 0.24f, Paint::Solid(Shade(feather, 0.8f))).WithStroke(Paint::Solid(dark), 0.012f));
    // The wings point 12 degrees to either side of straight back. This one lies over the other and
    // is a shade lighter, so the two can be told apart where they overlap.
    heron.push_back(Petal({0.02f, 0.18f}, 282.0f, 0.56f, 0.24f, Paint::Solid(Shade(feather, 0.85f))).WithStroke(Paint::Solid(dark), 0.012f));
    heron.push_back(Shape::Ellipse({0, 0.0f}, {0.13f, 0.22f}, Paint::Radial({-0.03f, 0.05f}, 0.25f, palette.creatureBelly, feather)));
    heron.push_back(Petal({0, -0.30f}, 270.0f, 0.14f, 0.10f, Paint::Solid(dark)));
    // Neck drawn back in an S, the head with its black crest, and the long yellow bill.
    heron.push_back(Line({{0, 0.16f}, {0.05f, 0.26f}, {-0.02f, 0.34f}, {0, 0.42f}}, 0.07f, palette.creatureBelly));
    heron.push_back(Shape::Circle({0, 0.44f}, 0.065f, Paint::Solid(palette.creatureBelly)).WithStroke(Paint::Solid(Shade(feather, 0.7f)), 0.01f));
    heron.push_back(Line({{0, 0.44f}, {-0.03f, 0.34f}, {-0.05f, 0.28f}}, 0.025f, dark));
    // The base of the bill at 0.48 lies inside the head, which ends at 0.505, so they join without
    // a gap. The bill takes the palette's eye colour, as the darting bill in CatchReach does;
    // changing that colour changes both.
    heron.push_back(Shape::Polygon({{-0.025f, 0.48f}, {0.025f, 0.48f}, {0, 0.74f}}, Paint::Linear({0, 0.48f}, palette.eye, {0, 0.74f}, Shade(palette.eye, 0.7f))));
    heron.push_back(Shape::Circle({-0.03f, 0.46f}, 0.013f, Paint::Solid(Color::Hex(0x111111))));
    heron.push_back(Shape::Circle({0.03f, 0.46f}, 0.013f, Paint::Solid(Color::Hex(0x111111))));
    return heron;
}

PondShapes::Shapes PondShapes::Owl(const Palette& palette) {
    Shapes owl;
    const Color body = palette.creature;
    const Color dark = palette.creatureMark;
    owl.push_back(Shape::Ellipse({0.04f, -0.07f}, {0.38f, 0.40f}, Paint::Solid(Color(0, 0, 0, 0.3f))));
    for (const float side : {-1.0f, 1.0f}) {
        owl.push_back(Petal({side * 0.10f, 0.20f}, side > 0 ? -72.0f : 252.0f, 0.52f, 0.26f, Paint::Solid(Shade(body, 0.8f))).WithStroke(Paint::Solid(dark), 0.014f));
        for (int f = 0; f < 3; ++f) {
            const float y = 0.05f - 0.12f * static_cast<float>(f);
            owl.push_back(Shape::Arc({side * 0.20f, y}, 0.06f, side > 0 ? 200.0f : -20.0f, side > 0 ? 340.0f : 160.0f, 0.014f, Paint::Solid(dark.WithAlpha(0.7f))));
        }
    }
    // The round body covers the roots of the wings, so it has to come after them and before the
    // face.
    owl.push_back(Shape::Circle({0, 0}, 0.27f, Paint::Radial({0, 0.05f}, 0.30f, Mix(body, palette.creatureBelly, 0.3f), body)).WithStroke(Paint::Solid(dark), 0.02f));
    // Ear tufts, the pale face disc with its great eyes, and the hooked beak.
    owl.push_back(Shape::Polygon({{-0.20f, 0.18f}, {-0.08f, 0.22f}, {-0.20f, 0.36f}}, Paint::Solid(dark)));
    owl.push_back(Shape::Polygon({{0.20f, 0.18f}, {0.08f, 0.22f}, {0.20f, 0.36f}}, Paint::Solid(dark)));
    owl.push_back(Shape::Ellipse({-0.085f, 0.10f}, {0.10f, 0.095f}, Paint::Solid(palette.creatureBelly)));
    owl.push_back(Shape::Ellipse({0.085f, 0.10f}, {0.10f, 0.095f}, Paint::Solid(palette.creatureBelly)));
    // The spread of 0.085 and the height of 0.10 are those of the two pale discs, which keeps the
    // eyes centred on them. Moving one means moving the other.
    AppendShapes(owl, Eyes({0, 0.10f}, 0.085f, 0.06f, palette.eye, Color::Hex(0x120C06)));
    owl.push_back(Shape::Polygon({{-0.025f, 0.04f}, {0.025f, 0.04f}, {0, -0.03f}}, Paint::Solid(Color::Hex(0x3A2A1A))));
    // Chest feathers.
    for (int f = 0; f < 3; ++f) {
        owl.push_back(Shape::Arc({-0.06f + 0.06f * static_cast<float>(f), -0.12f}, 0.03f, 200.0f, 340.0f, 0.012f, Paint::Solid(dark.WithAlpha(0.6f))));
    }
    return owl;
}

PondShapes::Shapes PondShapes::Creature(int difficulty, const Palette& palette) {
    // Clamping first means a number out of range still gets a creature. The last one is the
    // default and not a case of its own, so every path returns a drawing.
    switch (Palette::Clamp(difficulty)) {
    case 0:
        return Frog(palette);
    case 1:
        return Fish(palette);
    case 2:
        return Turtle(palette);
    case 3:
        return Heron(palette);
    default:
        return Owl(palette);
    }
}

PondShapes::Shapes PondShapes::CatchReach(int difficulty, const Palette& palette) {
    // Whatever the creature, the reach starts at the origin and goes about 1 unit up the screen:
    // the tongue to 1.01, the bill to 1.0 and the splash to 0.9. Stretching it along y from the
    // origin therefore works alike for all of them.
    Shapes reach;
    switch (Palette::Clamp(difficulty)) {
    case 0: // the frog's tongue
        reach.push_back(Line({{0, 0}, {0, 0.9f}}, 0.05f, Color::Hex(0xE8697A)));
        reach.push_back(Shape::Circle({0, 0.95f}, 0.06f, Paint::Solid(Color::Hex(0xF08392))));
        break;
    case 3: // the heron's bill, darting
        reach.push_back(Shape::Polygon({{-0.03f, 0}, {0.03f, 0}, {0, 1.0f}}, Paint::Solid(palette.eye)));
        break;
    default: // a splash of water thrown forward
        // Three petals, at 72, 90 and 108 degrees.
        for (int k = -1; k <= 1; ++k) {
            reach.push_back(Petal({0, 0}, 90.0f + 18.0f * static_cast<float>(k), 0.9f, 0.12f, Paint::Solid(palette.ripple.WithAlpha(0.7f))));
        }
        break;
    }
    return reach;
}

PondShapes::Shapes PondShapes::Flower(const Palette& palette, std::uint32_t seed, float radius) {
    Jitter jitter(seed);
    Shapes flower;
    const float turn = jitter.Range(0.0f, 60.0f);
    flower.push_back(Shape::Circle({0.03f, -0.05f}, radius * 0.95f, Paint::Solid(Color(0, 0, 0, 0.22f))));
    // Two rings of pointed petals, the outer deeper in colour.
    for (int ring = 0; ring < 2; ++ring) {
        // Eight outer petals stand 45 degrees apart, six inner ones 60. The outer ring is built
        // first, so the shorter and lighter inner petals lie on top.
        const int count = ring == 0 ? 8 : 6;
        const float length = radius * (ring == 0 ? 1.0f : 0.72f);
        const Color base = ring == 0 ? Shade(palette.petal, 0.92f) : Mix(palette.petal, Color::White(), 0.45f);
        for (int k = 0; k < count; ++k) {
            const float a = turn + (ring == 0 ? 0.0f : 30.0f) + 360.0f * static_cast<float>(k) / static_cast<float>(count);
            flower.push_back(Petal(Dir(a) * (radius * 0.08f), a, length, length * 0.42f,
                                   Paint::Linear({0, 0}, Mix(base, Color::White(), 0.3f), Dir(a) * length, base))
                                 .WithStroke(Paint::Solid(Shade(palette.petal, 0.7f).WithAlpha(0.5f)), 0.01f));
        }
    }
    flower.push_back(Shape::Circle({0, 0}, radius * 0.2f, Paint::Radial({0, 0}, radius * 0.2f, Color::White(), palette.petalHeart)));
    // The dots reach 0.14 + 0.03 = 0.17 of the radius, inside the heart's 0.2, so they do not
    // spill onto the petals.
    for (const Vector2 p : Ring({0, 0}, radius * 0.14f, 8, turn)) {
        flower.push_back(Shape::Circle(p, radius * 0.03f, Paint::Solid(Shade(palette.petalHeart, 0.75f))));
    }
    return flower;
}

PondShapes::Shapes PondShapes::ReedClump(const Palette& palette, std::uint32_t seed, float size) {
    Jitter jitter(seed);
    Shapes reeds;
    reeds.push_back(Shape::Circle({0.05f * size, -0.08f * size}, size * 0.35f, Paint::Radial({0, 0}, size * 0.4f, Color(0, 0, 0, 0.3f), Color(0, 0, 0, 0))));
    // Blades spring from several stems of the clump, not one point, and lean one way as if in
    // a breeze.
    const float lean = jitter.Range(0.0f, 360.0f);
    // From 16 to 23 blades, or 24 on the topmost draw. Each blade uses several numbers from the
    // same generator, so another blade count also changes the cattails that come after.
    const int blades = 16 + static_cast<int>(jitter.Range(0.0f, 8.0f));
    for (int b = 0; b < blades; ++b) {
        const Vector2 base = Dir(jitter.Range(0.0f, 360.0f)) * (size * jitter.Range(0.0f, 0.12f));
        // Blades spread up to 110 degrees to either side of the lean, which leaves 140 degrees on
        // the far side without any.
        const float a = lean + jitter.Range(-110.0f, 110.0f);
        const float length = size * jitter.Range(0.35f, 0.9f);
        const Color shade = Shade(palette.reed, jitter.Range(0.7f, 1.25f));
        reeds.push_back(Petal(base, a, length, size * 0.045f, Paint::Linear(base, Shade(shade, 0.6f), base + Dir(a) * length, shade)));
    }
    // Cattail heads lean out over the water.
    const int heads = 2 + static_cast<int>(jitter.Range(0.0f, 2.5f));
    // Cutting 0 to 2.5 down to a whole number favours the small counts: 2 and 3 heads come up
    // about 40 percent of the time each, 4 about 20.
    for (int h = 0; h < heads; ++h) {
        const float a = jitter.Range(0.0f, 360.0f);
        const Vector2 tip = Dir(a) * (size * jitter.Range(0.5f, 0.8f));
        reeds.push_back(Line({{0, 0}, tip}, size * 0.018f, Shade(palette.reed, 0.8f)));
        reeds.push_back(TurnedEllipse(tip, {size * 0.11f, size * 0.04f}, a, Paint::Linear(tip - Dir(a) * 0.1f, palette.reedHead, tip + Dir(a) * 0.1f, Shade(palette.reedHead, 0.7f))));
    }
    return reeds;
}

PondShapes::Shapes PondShapes::Stone(const Palette& palette, std::uint32_t seed, float radius) {
    Shapes stone;
    // Same seed and wobble as the stone in the next step, so the shadow follows its outline.
    stone.push_back(Blob({radius * 0.06f, -radius * 0.1f}, radius * 1.02f, 0.12f, seed, Paint::Solid(Color(0, 0, 0, 0.3f))));
    stone.push_back(Blob({0, 0}, radius, 0.12f, seed,
                         Paint::Radial({-radius * 0.3f, radius * 0.35f}, radius * 1.4f, Mix(palette.stone, Color::White(), 0.3f), palette.stoneDark))
                        .WithStroke(Paint::Solid(Shade(palette.stoneDark, 0.8f)), 0.02f));
    stone.push_back(Blob({radius * 0.35f, radius * 0.3f}, radius * 0.25f, 0.3f, seed + 9, Paint::Solid(Color::Hex(0x6F9B4B, 0.55f))));
    // The wobble lets the stone reach 1.12 times its radius at most, so a ring at 1.25 stays clear
    // of it on every side.
    stone.push_back(RippleRing({0, 0}, radius * 1.25f, 0.02f, palette.ripple.WithAlpha(0.35f)));
    return stone;
}

PondShapes::Shapes PondShapes::Log(const Palette& palette, std::uint32_t seed, float length, float radius) {
    Jitter jitter(seed);
    Shapes log;
    // The log lies along x with its middle at the origin. The rectangles are given by their lower
    // left corner and full size, hence -half and -radius.
    const float half = length * 0.5f;
    log.push_back(Shape::RoundedRect({-half + 0.05f, -radius - 0.08f}, {length, radius * 2.0f}, radius * 0.9f, Paint::Solid(Color(0, 0, 0, 0.3f))));
    log.push_back(Shape::RoundedRect({-half, -radius}, {length, radius * 2.0f}, radius * 0.9f,
                                     Paint::Linear({0, radius}, Mix(palette.wood, Color::White(), 0.15f), {0, -radius}, palette.woodDark))
                      .WithStroke(Paint::Solid(Shade(palette.woodDark, 0.7f)), 0.02f));
    // Bark grain, a cut end with its rings, a branch stub and moss.
    for (int g = 0; g < 5; ++g) {
        // Five lines of grain at -0.6, -0.3, 0, 0.3 and 0.6 of the radius. They start and stop
        // short of the ends, at no more than 0.9 and 0.7 of half the length.
        const float y = -radius * 0.6f + radius * 0.3f * static_cast<float>(g);
        const float x0 = -half * jitter.Range(0.5f, 0.9f);
        log.push_back(Line({{x0, y}, {0.0f, y + jitter.Range(-0.02f, 0.02f)}, {half * jitter.Range(0.3f, 0.7f), y}}, 0.012f, Shade(palette.woodDark, 0.8f)));
    }
    // The cut end is set in by 0.45 of the radius and is 0.4 wide to each side, so it stops 0.05
    // of the radius short of the log's tip.
    const Vector2 end{half - radius * 0.45f, 0};
    log.push_back(Shape::Ellipse(end, {radius * 0.4f, radius * 0.9f}, Paint::Radial(end, radius, Mix(palette.wood, Color::White(), 0.35f), palette.wood))
                      .WithStroke(Paint::Solid(palette.woodDark), 0.015f));
    log.push_back(Shape::Ellipse(end, {radius * 0.22f, radius * 0.5f}, Paint::Solid(Color::Clear())).WithStroke(Paint::Solid(Shade(palette.wood, 0.7f)), 0.01f));
    log.push_back(Petal({-half * 0.2f, radius * 0.8f}, 70.0f, radius * 1.4f, radius * 0.5f, Paint::Solid(palette.woodDark)));
    log.push_back(Blob({-half * 0.5f, radius * 0.2f}, radius * 0.45f, 0.35f, seed + 4, Paint::Solid(Color::Hex(0x6F9B4B, 0.7f))));
    return log;
}

PondShapes::Shapes PondShapes::FloatingLeaves(const Palette& palette, std::uint32_t seed, float size) {
    Jitter jitter(seed);
    Shapes leaves;
    const int count = 3 + static_cast<int>(jitter.Range(0.0f, 3.0f));
    for (int l = 0; l < count; ++l) {
        // Values in braces are worked out from left to right, so x is drawn before y. Written as
        // arguments in round brackets the order would be open, and a seed could give another
        // picture.
        const Vector2 at{jitter.Range(-size, size), jitter.Range(-size, size)};
        const float a = jitter.Range(0.0f, 360.0f);
        const float r = size * jitter.Range(0.25f, 0.45f);
        // Multiplying by 31 leaves room for the leaf number, which stays below 6, so neighbouring
        // seeds do not share leaves. LilyPad has its own generator and takes no numbers from this
        // one.
        Shapes pad = LilyPad(palette, seed * 31u + static_cast<std::uint32_t>(l), r);
        for (Shape& s : pad) {
            for (Vector2& p : s.points) {
                const Vector2 d = Dir(a);
                // Each outline point is turned by a round the leaf's own origin and then moved to
                // at. Both new coordinates are worked out from the old p before it is overwritten.
                p = at + Vector2{p.x * d.x - p.y * d.y, p.x * d.y + p.y * d.x};
            }
        }
        AppendShapes(leaves, pad);
    }
    return leaves;
}

PondShapes::Shapes PondShapes::Moon(const Palette& palette, float radius) {
    // The moon's reflection: a soft disc of light broken by the ripples.
    Shapes moon;
    moon.push_back(Shape::Circle({0, 0}, radius * 2.2f, Paint::Radial({0, 0}, radius * 2.2f, palette.waterShine.WithAlpha(0.22f), palette.waterShine.WithAlpha(0.0f))));
    moon.push_back(Shape::Circle({0, 0}, radius * 1.15f, Paint::Radial({0, 0}, radius * 1.15f, Color::Hex(0xFFFBE8, 0.42f), Color::Hex(0xDDE8FF, 0.0f))));
    moon.push_back(Shape::Circle({0, 0}, radius * 0.8f, Paint::Radial({-radius * 0.15f, radius * 0.15f}, radius * 0.8f, Color::Hex(0xFFFBE8, 0.5f), Color::Hex(0xDDE8FF, 0.22f))));
    for (int k = 0; k < 4; ++k) {
        // Four bars at -0.6, -0.2, 0.2 and 0.6 of the radius. They reach 1.1 radii to each side,
        // past the brightest disc at 0.8, so they cut right across it.
        const float y = -radius * 0.6f + radius * 0.4f * static_cast<float>(k);
        moon.push_back(Line({{-radius * 1.1f, y}, {radius * 1.1f, y + 0.01f}}, 0.04f, palette.waterDeep.WithAlpha(0.3f)));
    }
    return moon;
}

PondShapes::Shapes PondShapes::Mist(const Palette& palette, std::uint32_t seed, float size) {
    Jitter jitter(seed);
    Shapes mist;
    for (int m = 0; m < 4; ++m) {
        // The patches scatter less than half as far up and down as sideways and are flattened to
        // match, which draws the mist out into a bank. Where two centres meet, the alphas build up
        // to 1 - 0.72 * 0.72 = 0.48.
        const Vector2 at{jitter.Range(-size, size), jitter.Range(-size * 0.4f, size * 0.4f)};
        const float r = size * jitter.Range(0.5f, 0.9f);
        mist.push_back(Shape::Ellipse(at, {r, r * 0.45f}, Paint::Radial(at, r, palette.waterShine.WithAlpha(0.28f), palette.waterShine.WithAlpha(0.0f))));
    }
    return mist;
}

} // namespace Content
