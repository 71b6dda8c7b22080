/*
 * Collects vertices and the index triples that join them into triangles. Add returns the index
 * that AddTriangle takes, so corners must be added before the triangle that names them;
 * AddTriangle reads their positions to settle the winding.
 */
#pragma once

#include "engine/render/Vertex.h"

#include <vector>

namespace Engine {

// Indexed triangles in screen space, every triangle counter-clockwise (y up).
struct Geometry {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }

    int Add(Vector2 position, Color color, Vector2 uv = {}) {
        vertices.push_back({position, color, uv});
        return static_cast<int>(vertices.size()) - 1;
    }

    // Adds the triangle counter-clockwise whatever order its corners come in.
    void AddTriangle(int a, int b, int c) {
        const Vector2 pa = vertices[static_cast<std::size_t>(a)].position;
        const Vector2 pb = vertices[static_cast<std::size_t>(b)].position;
        const Vector2 pc = vertices[static_cast<std::size_t>(c)].position;
        // Twice the signed area: corners (0,0), (0,1), (1,0) give -1, so the last two are swapped.
        // A zero area keeps the given order.
        const float cross = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
        indices.push_back(a);
        if (cross < 0.0f) {
            indices.push_back(c);
            indices.push_back(b);
        } else {
            indices.push_back(b);
            indices.push_back(c);
        }
    }
};

} // namespace Engine
