#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Paint.h"

#include <optional>
#include <vector>

namespace Engine {

// A vector shape in its own 2D coordinates (x right, y up; angles in degrees counter-clockwise
// from +x). Drawn on screen those are pixels; drawn in the world they are the local x-y plane
// of the transform it is drawn with. A shape has a fill, a stroke along its outline, or both.
struct Shape {
    enum class Kind { Polygon, Circle, Ellipse, Sector, Arc, RoundedRect, Polyline };

    Kind kind = Kind::Polygon;
    std::vector<Vector2> points;
    std::vector<Color> colors; // per point of a polygon; overrides the fill paint when given
    Vector2 centre;
    Vector2 radii;             // circle, ellipse, sector and arc
    float startAngle = 0.0f;
    float endAngle = 360.0f;
    Vector2 size;              // rounded rectangle, from its bottom-left corner at centre
    float cornerRadius = 0.0f;
    bool closed = true;
    std::optional<Paint> fill;
    std::optional<Paint> stroke;
    float strokeWidth = 0.0f;

    static Shape Polygon(std::vector<Vector2> points, Paint fill);
    static Shape Polygon(std::vector<Vector2> points, std::vector<Color> colors);
    static Shape Circle(Vector2 centre, float radius, Paint fill);
    static Shape Ellipse(Vector2 centre, Vector2 radii, Paint fill);
    // A filled pie slice.
    static Shape Sector(Vector2 centre, float radius, float startAngle, float endAngle, Paint fill);
    // An open curved line of the given width.
    static Shape Arc(Vector2 centre, float radius, float startAngle, float endAngle, float width, Paint stroke);
    static Shape RoundedRect(Vector2 bottomLeft, Vector2 size, float radius, Paint fill);
    static Shape Polyline(std::vector<Vector2> points, float width, Paint stroke, bool closed = false);

    Shape& WithStroke(Paint paint, float width) {
        stroke = paint;
        strokeWidth = width;
        return *this;
    }

    // True for shapes whose outline bounds a convex area (a fan triangulates them).
    bool IsConvexKind() const;
    // The outline with curves cut into segments of the given count per full turn.
    std::vector<Vector2> Outline(int segmentsPerTurn) const;
    // The largest radius of its curves (0 for straight-edged shapes), to choose segment counts.
    float CurveRadius() const;
};

} // namespace Engine
