/*
 * Builds shapes of each kind and turns them back into lists of points. The factories set the kind
 * together with the fields it uses, and Outline() later reads those fields by kind. Its points
 * stay in the shape's own coordinates, since projecting them is left to the caller. Angles are
 * kept in degrees until AddArc converts them.
 */
#include "engine/render/Shape.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float DegToRad = 0.017453292f;

// Both ends of the sweep get a point: 90 degrees at 32 segments per turn gives ceil(0.25 * 32) = 8
// segments and 9 points. A negative sweep runs clockwise, and a zero sweep yields the same point
// twice.
void AddArc(std::vector<Vector2>& out, Vector2 centre, Vector2 radii, float start, float end, int segmentsPerTurn) {
    const float sweep = end - start;
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 360.0f * static_cast<float>(segmentsPerTurn))));
    for (int i = 0; i <= steps; ++i) {
        const float angle = (start + sweep * static_cast<float>(i) / static_cast<float>(steps)) * DegToRad;
        out.push_back(centre + Vector2{std::cos(angle) * radii.x, std::sin(angle) * radii.y});
    }
}

} // namespace

Shape Shape::Polygon(std::vector<Vector2> points, Paint fill) {
    Shape s;
    s.kind = Kind::Polygon;
    s.points = std::move(points);
    s.fill = fill;
    return s;
}

Shape Shape::Polygon(std::vector<Vector2> points, std::vector<Color> colors) {
    // The white paint is needed because Tessellator::AddShape fills only shapes that have a fill.
    // It also colours the points beyond the end of a shorter colour list.
    Shape s = Polygon(std::move(points), Paint::Solid(Color::White()));
    s.colors = std::move(colors);
    return s;
}

Shape Shape::Circle(Vector2 centre, float radius, Paint fill) { return Ellipse(centre, {radius, radius}, fill); }

Shape Shape::Ellipse(Vector2 centre, Vector2 radii, Paint fill) {
    Shape s;
    s.kind = Kind::Ellipse;
    s.centre = centre;
    s.radii = radii;
    s.fill = fill;
    return s;
}

Shape Shape::Sector(Vector2 centre, float radius, float startAngle, float endAngle, Paint fill) {
    Shape s = Ellipse(centre, {radius, radius}, fill);
    s.kind = Kind::Sector;
    s.startAngle = startAngle;
    s.endAngle = endAngle;
    return s;
}

Shape Shape::Arc(Vector2 centre, float radius, float startAngle, float endAngle, float width, Paint stroke) {
    Shape s;
    s.kind = Kind::Arc;
    s.centre = centre;
    s.radii = {radius, radius};
    s.startAngle = startAngle;
    s.endAngle = endAngle;
    s.closed = false;
    s.stroke = stroke;
    s.strokeWidth = width;
    return s;
}

Shape Shape::RoundedRect(Vector2 bottomLeft, Vector2 size, float radius, Paint fill) {
    Shape s;
    s.kind = Kind::RoundedRect;
    s.centre = bottomLeft;
    s.size = size;
    // Half the shorter side is the limit, so opposite corners cannot overlap: a 10 by 4 rectangle
    // asked for radius 3 gets 2. A negative radius becomes 0, which means square corners.
    s.cornerRadius = std::clamp(radius, 0.0f, std::min(std::fabs(size.x), std::fabs(size.y)) * 0.5f);
    s.fill = fill;
    return s;
}

Shape Shape::Polyline(std::vector<Vector2> points, float width, Paint stroke, bool closed) {
    Shape s;
    s.kind = Kind::Polyline;
    s.points = std::move(points);
    s.closed = closed;
    s.stroke = stroke;
    s.strokeWidth = width;
    return s;
}

bool Shape::IsConvexKind() const {
    switch (kind) {
    case Kind::Circle:
    case Kind::Ellipse:
    case Kind::RoundedRect:
        return true;
    case Kind::Sector:
        // Past a half turn the slice bends inwards at its centre and is no longer convex.
        return std::fabs(endAngle - startAngle) <= 180.0f;
    case Kind::Polygon:
    case Kind::Arc:
    case Kind::Polyline:
        break;
    }
    return false;
}

float Shape::CurveRadius() const {
    switch (kind) {
    case Kind::Circle:
    case Kind::Ellipse:
    case Kind::Sector:
    case Kind::Arc:
        return std::max(std::fabs(radii.x), std::fabs(radii.y));
    case Kind::RoundedRect:
        return cornerRadius;
    case Kind::Polygon:
    case Kind::Polyline:
        break;
    }
    return 0.0f;
}

std::vector<Vector2> Shape::Outline(int segmentsPerTurn) const {
    std::vector<Vector2> out;
    switch (kind) {
    case Kind::Polygon:
    case Kind::Polyline:
        return points;
    case Kind::Circle:
    case Kind::Ellipse:
        AddArc(out, centre, radii, 0.0f, 360.0f, segmentsPerTurn);
        out.pop_back(); // the closing point repeats the first
        return out;
    case Kind::Arc:
        AddArc(out, centre, radii, startAngle, endAngle, segmentsPerTurn);
        return out;
    case Kind::Sector:
        // With the centre in the outline, a full turn would run in and out along the same radius,
        // so it is left out and the slice becomes a plain circle.
        if (std::fabs(endAngle - startAngle) >= 360.0f) {
            AddArc(out, centre, radii, 0.0f, 360.0f, segmentsPerTurn);
            out.pop_back();
            return out;
        }
        out.push_back(centre);
        AddArc(out, centre, radii, startAngle, endAngle, segmentsPerTurn);
        return out;
    case Kind::RoundedRect: {
        const Vector2 min = centre;
        const Vector2 max = centre + size;
        const float r = cornerRadius;
        if (r <= 0.0f) {
            return {min, {max.x, min.y}, max, {min.x, max.y}};
        }
        // Rounds up to whole segments per quarter: 10 per turn gives (10 + 3) / 4 = 3 per corner.
        // Passing perCorner * 4 makes each 90 degree arc come out at that count.
        const int perCorner = std::max(1, (segmentsPerTurn + 3) / 4);
        AddArc(out, {max.x - r, min.y + r}, {r, r}, -90.0f, 0.0f, perCorner * 4);
        AddArc(out, {max.x - r, max.y - r}, {r, r}, 0.0f, 90.0f, perCorner * 4);
        AddArc(out, {min.x + r, max.y - r}, {r, r}, 90.0f, 180.0f, perCorner * 4);
        AddArc(out, {min.x + r, min.y + r}, {r, r}, 180.0f, 270.0f, perCorner * 4);
        return out;
    }
    }
    return out;
}

} // namespace Engine
