/*
 * Turns shapes into triangles in screen coordinates whose edges fade to transparent across a
 * fringe, which smooths them. AddShape picks a segment count from the size on screen, takes the
 * outline in local coordinates, projects it, and appends first the fill and then the stroke to the
 * caller's geometry. Fills clean up the outline, make it counter-clockwise, lay the fringe with
 * AddFringe and then cover the inside by a method that suits its form and colours. Strokes are a
 * left and a right line filled between by StrokeEdges. Nothing is kept between calls.
 */
#include "engine/render/Tessellator.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Engine {

namespace {

constexpr float Pi = 3.14159265f;

Vector2 Normalize(Vector2 v) {
    const float length = v.Magnitude();
    // Two equal points give a zero direction here instead of a division by zero.
    return length > 1e-12f ? v / length : Vector2{};
}

// Positive when b turns counter-clockwise from a (x right, y up), zero when they are parallel. The
// convexity, winding and inside tests all rest on this sign.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Drops repeated points (and a last point equal to the first) so no edge has zero length.
void RemoveDuplicates(std::vector<Vector2>& points, std::vector<Color>& colors, bool closed) {
    std::vector<Vector2> p;
    std::vector<Color> c;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Measured from the last point kept, so a run of tiny steps still leaves a point once they
        // add up. The limit is a squared distance: points nearer than 0.0001 merge, and the first
        // one's colour stays.
        if (!p.empty() && (points[i] - p.back()).SqrMagnitude() < 1e-8f) {
            continue;
        }
        p.push_back(points[i]);
        c.push_back(colors[i]);
    }
    if (closed && p.size() > 1 && (p.front() - p.back()).SqrMagnitude() < 1e-8f) {
        p.pop_back();
        c.pop_back();
    }
    points = std::move(p);
    colors = std::move(c);
}

// Expects counter-clockwise points, as FillPolygon arranges: a clockwise unit square gives -1 at
// its first corner and fails. Straight corners pass, and the small tolerance absorbs rounding.
bool IsConvex(const std::vector<Vector2>& points) {
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = points[i];
        const Vector2 b = points[(i + 1) % n];
        const Vector2 c = points[(i + 2) % n];
        if (Cross(b - a, c - b) < -1e-6f) {
            return false;
        }
    }
    return true;
}

// Per-point colours of a shape: its own list, else the paint at each local point.
std::vector<Color> ColorsFor(const Shape& shape, const Paint& paint, const std::vector<Vector2>& local) {
    std::vector<Color> colors(local.size());
    for (std::size_t i = 0; i < local.size(); ++i) {
        // A list shorter than the outline covers only its first points: with 2 colours and 3
        // points, the third takes the paint.
        colors[i] = i < shape.colors.size() ? shape.colors[i] : paint.At(local[i]);
    }
    return colors;
}

// Stops at the first point that has no projection. The screen list is then only partly written, so
// callers must not draw from it.
bool ProjectAll(const Projector& projector, const std::vector<Vector2>& local, std::vector<Vector2>& screen) {
    screen.resize(local.size());
    for (std::size_t i = 0; i < local.size(); ++i) {
        const auto p = projector.Project(local[i]);
        if (!p) {
            return false;
        }
        screen[i] = *p;
    }
    return true;
}

// The pixel radius of a local curve, from how far the projection moves points one radius apart.
float PixelRadius(const Shape& shape, const Projector& projector) {
    const float radius = shape.CurveRadius();
    if (radius <= 0.0f) {
        return 0.0f;
    }
    const auto c = projector.Project(shape.centre);
    const auto x = projector.Project(shape.centre + Vector2{radius, 0.0f});
    const auto y = projector.Project(shape.centre + Vector2{0.0f, radius});
    if (!c || !x || !y) {
        // With nothing to measure on screen, the local radius is used as the pixel radius.
        return radius;
    }
    // The longer axis decides, so a circle that appears 30 pixels wide and 10 high from its centre
    // is cut finely enough for 30.
    return std::max(Vector2::Distance(*c, *x), Vector2::Distance(*c, *y));
}

// Moves each point sideways by halfWidth to both sides, along the mean of the normals of its two
// edges. Left is the direction of travel turned counter-clockwise. The point count stays the same,
// so left[i], right[i] and the colour of point i belong together.
void OffsetLine(const std::vector<Vector2>& points, float halfWidth, bool closed, std::vector<Vector2>& left,
                std::vector<Vector2>& right) {
    const std::size_t n = points.size();
    left.resize(n);
    right.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const bool hasPrev = closed || i > 0;
        const bool hasNext = closed || i + 1 < n;
        const Vector2 prev = points[hasPrev ? (i + n - 1) % n : i];
        const Vector2 next = points[hasNext ? (i + 1) % n : i];
        const Vector2 d0 = Normalize(points[i] - prev);
        const Vector2 d1 = Normalize(next - points[i]);
        // An end of an open line has a single edge, whose normal then serves for both.
        const Vector2 n0 = hasPrev ? Vector2{-d0.y, d0.x} : Vector2{-d1.y, d1.x};
        const Vector2 n1 = hasNext ? Vector2{-d1.y, d1.x} : n0;
        Vector2 miter = (n0 + n1) * 0.5f;
        const float length2 = miter.SqrMagnitude();
        // The mean of two unit normals shrinks as the corner sharpens; dividing by its squared
        // length stretches it so that both edges keep their distance. For normals (0,1) and (-1,0)
        // the mean is (-0.5,0.5), its squared length 0.5, and the result (-1,1). The floor of 0.25
        // limits the stretch to 2, so sharp corners grow no long spikes. A line that doubles back
        // has a mean near zero and uses n0.
        miter = length2 > 1e-6f ? miter / std::max(length2, 0.25f) : n0;
        left[i] = points[i] + miter * halfWidth;
        right[i] = points[i] - miter * halfWidth;
    }
}

// Direction from point `from` of a line towards its neighbour `to`, taken at the line's middle.
Vector2 Tangent(const std::vector<Vector2>& left, const std::vector<Vector2>& right, std::size_t from, std::size_t to) {
    const Vector2 a = (left[from] + right[from]) * 0.5f;
    const Vector2 b = (left[to] + right[to]) * 0.5f;
    return Normalize(b - a);
}

// Fades an open end: a ring of transparent copies of the end's four vertices, half the fringe
// beyond it.
void AddCap(Geometry& out, std::size_t end, Vector2 inward) {
    const auto cap = static_cast<int>(out.vertices.size());
    for (std::size_t k = 0; k < 4; ++k) {
        // Taken as a copy, because Add appends to the list it is read from.
        const Vertex v = out.vertices[end + k];
        out.Add(v.position - inward * (Tessellator::FringeWidth * 0.5f), v.color.WithAlpha(0.0f));
    }
    const auto e = static_cast<int>(end);
    // Three quads join neighbouring vertices of the end to their copies, two triangles each.
    for (int k = 0; k < 3; ++k) {
        out.AddTriangle(e + k, e + k + 1, cap + k + 1);
        out.AddTriangle(e + k, cap + k + 1, cap + k);
    }
}

// A convex outline's inside in rounds of triangles that each cut every other corner off what
// is left: short edges and wide triangles, where a fan from one corner lays long slivers that
// a rasteriser working in small blocks of pixels pays for several times over.
void AddHalvings(const std::vector<int>& corners, Geometry& out) {
    // For corners 0 to 5 the first round cuts (0,1,2), (2,3,4) and (4,5,0) and leaves 0, 2, 4; the
    // second adds (0,2,4) and leaves two corners, which ends it. That is 4 triangles, two fewer
    // than the corners, as in a fan.
    std::vector<int> left = corners;
    std::vector<int> next;
    while (left.size() >= 3) {
        next.clear();
        for (std::size_t i = 0; i < left.size(); i += 2) {
            next.push_back(left[i]);
            if (i + 2 < left.size()) {
                out.AddTriangle(left[i], left[i + 1], left[i + 2]);
            } else if (i + 1 < left.size()) {
                // With an even count the last odd corner lies between its predecessor and the
                // first corner, so its triangle closes there.
                out.AddTriangle(left[i], left[i + 1], left[0]);
            }
        }
        left.swap(next);
    }
}

} // namespace

// A chord spanning the angle step strays from its circle by radius * (1 - cos(step / 2)). Setting
// that equal to PixelTolerance and solving for step gives the count: for a radius of 100
// tolerances, step is about 0.283, and 2 * Pi / step is 22.2, rounded up to 23. Radii within the
// tolerance take the minimum of 8.
int Tessellator::SegmentsForRadius(float pixels) {
    if (pixels <= PixelTolerance) {
        return 8;
    }
    const float step = 2.0f * std::acos(std::max(-1.0f, 1.0f - PixelTolerance / pixels));
    return std::clamp(static_cast<int>(std::ceil(2.0f * Pi / step)), 8, 512);
}

// Half the sum of the cross products of successive points: the counter-clockwise unit square from
// (0,0) gives (0 + 1 + 1 + 0) / 2 = 1, and the clockwise one -1. No points give 0.
float Tessellator::SignedArea(const std::vector<Vector2>& points) {
    float area = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        area += Cross(points[i], points[(i + 1) % points.size()]);
    }
    return area * 0.5f;
}

void Tessellator::AddShape(const Shape& shape, const Projector& projector, Geometry& out) {
    const int segments = SegmentsForRadius(PixelRadius(shape, projector));
    const std::vector<Vector2> local = shape.Outline(segments);
    std::vector<Vector2> screen;
    // One outline point without a projection drops the whole shape, before anything has been added
    // to out.
    if (local.size() < 2 || !ProjectAll(projector, local, screen)) {
        return;
    }
    if (shape.fill && shape.kind != Shape::Kind::Arc && shape.kind != Shape::Kind::Polyline) {
        const std::vector<Color> colors = ColorsFor(shape, *shape.fill, local);
        // A radial paint changes outwards from the middle, which triangles between outline points
        // alone would miss: they would blend only the outline's colours. A vertex at the centre
        // carries the paint's colour there.
        const bool fanFromCentre = shape.fill->kind == Paint::Kind::Radial && shape.IsConvexKind() &&
                                   shape.kind != Shape::Kind::Sector;
        // A rounded rectangle's centre field holds its bottom-left corner, so its middle is half
        // the size further on: corner (10,20) with size (40,30) gives (30,35).
        const auto centre = projector.Project(shape.kind == Shape::Kind::RoundedRect ? shape.centre + shape.size * 0.5f
                                                                                     : shape.centre);
        if (fanFromCentre && centre) {
            const Vector2 localCentre = shape.kind == Shape::Kind::RoundedRect ? shape.centre + shape.size * 0.5f : shape.centre;
            FillFan(*centre, shape.fill->At(localCentre), screen, colors, out);
        } else {
            FillPolygon(screen, colors, out);
        }
    }
    if (shape.stroke && shape.strokeWidth > 0.0f) {
        // An arc stays open even though closed is true by default.
        const bool closed = shape.closed && shape.kind != Shape::Kind::Arc;
        std::vector<Vector2> left;
        std::vector<Vector2> right;
        // The offset is made in local units and projected afterwards, so the line's width follows
        // the transform and perspective just as the outline does.
        OffsetLine(local, shape.strokeWidth * 0.5f, closed, left, right);
        // The empty shape has no colour list, so the stroke takes its own paint and not the
        // per-point colours meant for the fill.
        const std::vector<Color> colors = ColorsFor(Shape{}, *shape.stroke, local);
        std::vector<Vector2> screenLeft;
        std::vector<Vector2> screenRight;
        if (ProjectAll(projector, left, screenLeft) && ProjectAll(projector, right, screenRight)) {
            StrokeEdges(screenLeft, screenRight, colors, closed, out);
        }
    }
}

// Lays a band along the outline, from full colour half a fringe inside to transparent half a
// fringe outside. inner receives the vertex index of each point's inside copy, in the order of the
// points, and the callers fill the area within it. Needs points without repeats, since an edge of
// zero length has no normal.
void Tessellator::AddFringe(const std::vector<Vector2>& points, const std::vector<Color>& colors, std::vector<int>& inner,
                            Geometry& out) {
    // points run counter-clockwise here, so an edge's outward normal is its direction turned right.
    const std::size_t n = points.size();
    const float half = FringeWidth * 0.5f;
    inner.resize(n);
    std::vector<int> outer(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 prev = points[(i + n - 1) % n];
        const Vector2 next = points[(i + 1) % n];
        const Vector2 d0 = Normalize(points[i] - prev);
        const Vector2 d1 = Normalize(next - points[i]);
        Vector2 normal = (Vector2{d0.y, -d0.x} + Vector2{d1.y, -d1.x}) * 0.5f;
        const float length2 = normal.SqrMagnitude();
        // Lengthened at corners as in OffsetLine, with the same limit of 2, so that the band keeps
        // its width along both edges.
        normal = length2 > 1e-6f ? normal / std::max(length2, 0.25f) : Vector2{d0.y, -d0.x};
        inner[i] = out.Add(points[i] - normal * half, colors[i]);
        outer[i] = out.Add(points[i] + normal * half, colors[i].WithAlpha(0.0f));
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        out.AddTriangle(inner[i], outer[i], outer[j]);
        out.AddTriangle(inner[i], outer[j], inner[j]);
    }
}

void Tessellator::FillPolygon(const std::vector<Vector2>& pointsIn, const std::vector<Color>& colorsIn, Geometry& out) {
    std::vector<Vector2> points = pointsIn;
    std::vector<Color> colors = colorsIn;
    // RemoveDuplicates reads a colour for every point, so the lists must be equally long; missing
    // colours repeat the last one, or are white if there are none.
    colors.resize(points.size(), colors.empty() ? Color::White() : colors.back());
    RemoveDuplicates(points, colors, true);
    if (points.size() < 3 || std::fabs(SignedArea(points)) < 1e-6f) {
        return;
    }
    // AddFringe, IsConvex and EarClip all count on counter-clockwise order. Colours are reversed
    // along with the points so that each stays with its own.
    if (SignedArea(points) < 0.0f) {
        std::reverse(points.begin(), points.end());
        std::reverse(colors.begin(), colors.end());
    }
    std::vector<int> inner;
    AddFringe(points, colors, inner, out);
    // Colours that vary other than evenly across the outline are interpolated triangle by
    // triangle, so where they do, the inside keeps the triangles it has always had.
    const bool even = std::all_of(colors.begin(), colors.end(), [&](Color c) { return c == colors.front(); });
    if (IsConvex(points)) {
        if (even) {
            AddHalvings(inner, out);
            return;
        }
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            out.AddTriangle(inner[0], inner[i], inner[i + 1]);
        }
        return;
    }
    // Ears are found on the original points, and their indices are then looked up in inner, so the
    // triangles meet the fringe without a gap or overlap.
    const std::vector<int> triangles = EarClip(points, even);
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        out.AddTriangle(inner[static_cast<std::size_t>(triangles[i])], inner[static_cast<std::size_t>(triangles[i + 1])],
                        inner[static_cast<std::size_t>(triangles[i + 2])]);
    }
}

// Covers the outline with one triangle per edge, all meeting at centre. The centre has to see the
// whole outline, as it does in the convex kinds AddShape sends here; otherwise triangles would
// overlap.
void Tessellator::FillFan(Vector2 centre, Color centreColor, const std::vector<Vector2>& pointsIn,
                          const std::vector<Color>& colorsIn, Geometry& out) {
    std::vector<Vector2> points = pointsIn;
    std::vector<Color> colors = colorsIn;
    colors.resize(points.size(), centreColor);
    RemoveDuplicates(points, colors, true);
    if (points.size() < 3 || std::fabs(SignedArea(points)) < 1e-6f) {
        return;
    }
    if (SignedArea(points) < 0.0f) {
        std::reverse(points.begin(), points.end());
        std::reverse(colors.begin(), colors.end());
    }
    std::vector<int> inner;
    AddFringe(points, colors, inner, out);
    // Added after the fringe and shared by all the triangles, so the fan adds a single vertex of
    // its own.
    const int middle = out.Add(centre, centreColor);
    for (std::size_t i = 0; i < inner.size(); ++i) {
        out.AddTriangle(middle, inner[i], inner[(i + 1) % inner.size()]);
    }
}

void Tessellator::StrokeEdges(const std::vector<Vector2>& left, const std::vector<Vector2>& right,
                              const std::vector<Color>& colors, bool closed, Geometry& out) {
    const std::size_t n = std::min(left.size(), right.size());
    if (n < 2) {
        return;
    }
    // Four vertices a point: outer left, inner left, inner right, outer right. A line thinner
    // than the fringe keeps its full width of fade and loses opacity instead.
    const std::size_t first = static_cast<std::size_t>(out.vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 across = left[i] - right[i];
        const float width = across.Magnitude();
        const Vector2 unit = width > 1e-6f ? across / width : Vector2{};
        const Vector2 middle = (left[i] + right[i]) * 0.5f;
        const float innerHalf = std::max(width * 0.5f - FringeWidth * 0.5f, 0.0f);
        const float outerHalf = std::max(width * 0.5f + FringeWidth * 0.5f, FringeWidth);
        Color color = i < colors.size() ? colors[i] : Color::White();
        color.a *= std::min(width / FringeWidth, 1.0f);
        out.Add(middle + unit * outerHalf, color.WithAlpha(0.0f));
        out.Add(middle + unit * innerHalf, color);
        out.Add(middle - unit * innerHalf, color);
        out.Add(middle - unit * outerHalf, color.WithAlpha(0.0f));
    }
    if (!closed) {
        // Both tangents point into the line, so AddCap, which steps against them, extends each end
        // outwards.
        AddCap(out, first, Tangent(left, right, 0, 1));
        AddCap(out, first + (n - 1) * 4, Tangent(left, right, n - 1, n - 2));
    }
    // A closed line has one more segment, from the last point back to the first, which the modulo
    // below provides.
    const std::size_t segments = closed ? n : n - 1;
    for (std::size_t s = 0; s < segments; ++s) {
        const int a = static_cast<int>(first + s * 4);
        const int b = static_cast<int>(first + ((s + 1) % n) * 4);
        // Three strips a segment: fade, solid, fade.
        for (int k = 0; k < 3; ++k) {
            out.AddTriangle(a + k, a + k + 1, b + k + 1);
            out.AddTriangle(a + k, b + k + 1, b + k);
        }
    }
}

// Cuts off one corner at a time whose triangle holds no other point of the outline, and returns
// index triples into points. The outline must be counter-clockwise; a simple one of n points gives
// n - 2 triangles. With spread, successive ears are taken apart from each other.
std::vector<int> Tessellator::EarClip(const std::vector<Vector2>& points, bool spread) {
    std::vector<int> remaining(points.size());
    std::iota(remaining.begin(), remaining.end(), 0);
    std::vector<int> triangles;
    const auto inside = [&](Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
        // Points on an edge count as inside, so an ear that merely touches another corner is
        // refused.
        return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
    };
    const auto convexAt = [&](std::size_t at) {
        const std::size_t n = remaining.size();
        const Vector2 a = points[static_cast<std::size_t>(remaining[(at + n - 1) % n])];
        const Vector2 b = points[static_cast<std::size_t>(remaining[at % n])];
        const Vector2 c = points[static_cast<std::size_t>(remaining[(at + 1) % n])];
        return Cross(b - a, c - b) > 0.0f;
    };
    // Only a corner that is not convex can lie inside an ear of a simple outline, and a convex
    // corner stays convex as ears are cut, so the ears are checked against these alone: a
    // lily pad's outline has one or two of them among dozens of corners.
    std::vector<char> reflex(points.size(), 0);
    std::vector<int> reflexPoints;
    for (std::size_t k = 0; k < remaining.size(); ++k) {
        if (!convexAt(k)) {
            reflex[static_cast<std::size_t>(remaining[k])] = 1;
            reflexPoints.push_back(remaining[k]);
        }
    }
    // Limits the number of tries, so an outline in which no ear can be found still ends the loop;
    // the triangles cut up to then are returned.
    std::size_t guard = remaining.size() * remaining.size() + 8;
    std::size_t i = 0;
    while (remaining.size() > 3 && guard-- > 0) {
        const std::size_t n = remaining.size();
        const int ia = remaining[(i + n - 1) % n];
        const int ib = remaining[i % n];
        const int ic = remaining[(i + 1) % n];
        const Vector2 a = points[static_cast<std::size_t>(ia)];
        const Vector2 b = points[static_cast<std::size_t>(ib)];
        const Vector2 c = points[static_cast<std::size_t>(ic)];
        bool ear = Cross(b - a, c - b) > 0.0f;
        for (std::size_t k = 0; ear && k < reflexPoints.size(); ++k) {
            const int ip = reflexPoints[k];
            if (ip != ia && ip != ib && ip != ic && inside(points[static_cast<std::size_t>(ip)], a, b, c)) {
                ear = false;
            }
        }
        if (!ear) {
            i = (i + 1) % n;
            continue;
        }
        triangles.insert(triangles.end(), {ia, ib, ic});
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i % n));
        // Erasing moves the following corner into position i, or wraps to 0 if the last one went:
        // cutting index 4 of 5 leaves i at 0. The ear's two neighbours are then at before and i.
        i = i % remaining.size();
        // The ear's neighbours have new neighbours of their own: they may have turned convex.
        const std::size_t before = (i + remaining.size() - 1) % remaining.size();
        for (const std::size_t at : {before, i}) {
            const auto point = static_cast<std::size_t>(remaining[at]);
            if (reflex[point] != 0 && convexAt(at)) {
                reflex[point] = 0;
                std::erase(reflexPoints, remaining[at]);
            }
        }
        // The next ear is tried a corner further on: cutting the one after would fan the
        // rest out of a single corner in long slivers.
        if (spread) {
            i = (i + 1) % remaining.size();
        }
    }
    // The last three corners need no test. Fewer than three points at the start give no triangles.
    if (remaining.size() == 3) {
        triangles.insert(triangles.end(), {remaining[0], remaining[1], remaining[2]});
    }
    return triangles;
}

} // namespace Engine
