#pragma once

#include "engine/render/Geometry.h"
#include "engine/render/Projector.h"
#include "engine/render/Shape.h"

#include <vector>

namespace Engine {

// Turns shapes into screen-space triangles. The work happens after projection so the
// anti-aliasing fringe is one pixel wide at any scale or perspective: the solid part shrinks
// half a pixel inside the outline and an outer ring half a pixel outside fades to alpha 0.
class Tessellator {
public:
    static constexpr float FringeWidth = 1.0f;
    static constexpr float PixelTolerance = 0.25f; // largest gap between a curve and its chords

    // Adds the fill and the stroke of the shape; nothing when part of it lies behind the camera.
    static void AddShape(const Shape& shape, const Projector& projector, Geometry& out);

    // A filled outline of screen points (either winding; concave is fine, self-crossing is not).
    static void FillPolygon(const std::vector<Vector2>& points, const std::vector<Color>& colors, Geometry& out);
    // A convex outline fanned from a centre point, so radial colours spread from it.
    static void FillFan(Vector2 centre, Color centreColor, const std::vector<Vector2>& points,
                        const std::vector<Color>& colors, Geometry& out);
    // A line given by the screen points of its two edges, point by point.
    static void StrokeEdges(const std::vector<Vector2>& left, const std::vector<Vector2>& right,
                            const std::vector<Color>& colors, bool closed, Geometry& out);

    // Segments per full turn that keep a curve of this many pixels of radius within tolerance.
    static int SegmentsForRadius(float pixels);
    static float SignedArea(const std::vector<Vector2>& points);

private:
    static void AddFringe(const std::vector<Vector2>& points, const std::vector<Color>& colors,
                          std::vector<int>& inner, Geometry& out);
    // Spread: ears taken round the outline in turn, not one after another from a corner.
    static std::vector<int> EarClip(const std::vector<Vector2>& points, bool spread);
};

} // namespace Engine
