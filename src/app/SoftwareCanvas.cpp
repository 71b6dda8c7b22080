/*
 * Rasterises triangles into a buffer of premultiplied float pixels and hands the result back as a
 * straight-alpha image. DrawTriangles takes the indices three at a time, Triangle finds the pixel
 * centres each one covers and mixes its corner colours, and Blend lays that colour over what the
 * pixel already holds, so later triangles cover earlier ones. Rows keep the vertices' y from
 * drawing to ReadPixels, with no flip between.
 */
#include "app/SoftwareCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

using Engine::Vector2;

// Twice the signed area of a, b, p: positive when p lies left of the line from a to b with y up.
// For a (0,0), b (4,0), p (1,1) it gives 4.
float Edge(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Pixels exactly on an edge shared by two triangles belong to one of them only, so the
// translucent fringes of the shapes are not blended twice along their seams. Triangles arrive
// counter-clockwise with y up: the top edges run leftwards, the left edges downwards.
bool OwnsEdge(Vector2 a, Vector2 b) { return (a.y == b.y && b.x < a.x) || b.y < a.y; }

// A centre exactly on a shared edge weighs zero in both triangles, which run along that edge in
// opposite directions. OwnsEdge accepts just one direction: (0,4) to (0,0) is owned, (0,0) to
// (0,4) is not.
bool Inside(float weight, Vector2 a, Vector2 b) { return weight > 0.0f || (weight == 0.0f && OwnsEdge(a, b)); }

} // namespace

// At least one pixel each way, so the buffer is never empty. The size members are declared before
// pixels and so are ready when its length is computed; the pixels start fully transparent.
SoftwareCanvas::SoftwareCanvas(int w, int h)
    : width(std::max(w, 1)), height(std::max(h, 1)), pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

void SoftwareCanvas::SetTarget(const std::shared_ptr<Engine::RenderTexture>& target) {
    // Only the frame exists here; drawing meant for a texture would land on the picture.
    if (target) {
        ++skipped;
    }
}

void SoftwareCanvas::Clear(Engine::Color color) {
    // Premultiplied like the rest of the buffer: red 1 at alpha 0.5 is stored as 0.5. The clip
    // does not limit a clear.
    std::fill(pixels.begin(), pixels.end(), Pixel{color.r * color.a, color.g * color.a, color.b * color.a, color.a});
}

void SoftwareCanvas::DrawTriangles(const std::shared_ptr<Engine::Texture>& texture,
                                   const std::vector<Engine::Vertex>& vertices, const std::vector<int>& indices) {
    if (texture) {
        skipped += static_cast<int>(indices.size() / 3);
        return;
    }
    // Leftover indices that do not complete a triple are ignored. Each index must lie within
    // vertices, as the lookups are unchecked.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        Triangle(vertices[static_cast<std::size_t>(indices[i])], vertices[static_cast<std::size_t>(indices[i + 1])],
                 vertices[static_cast<std::size_t>(indices[i + 2])]);
    }
}

void SoftwareCanvas::Triangle(const Engine::Vertex& a, const Engine::Vertex& b, const Engine::Vertex& c) {
    const float area = Edge(a.position, b.position, c.position);
    // A triangle without area covers nothing, and its area would be the divisor of the weights
    // below.
    if (area == 0.0f) {
        return;
    }
    // Either winding: the renderer sends counter-clockwise triangles, but a clockwise one is
    // the same triangle.
    const Engine::Vertex& second = area > 0.0f ? b : c;
    // Swapping two corners of a clockwise triangle makes it counter-clockwise, which the sign test
    // in Inside and the directions in OwnsEdge both depend on.
    const Engine::Vertex& third = area > 0.0f ? c : b;
    const float whole = std::fabs(area);
    float left = std::min({a.position.x, b.position.x, c.position.x});
    float right = std::max({a.position.x, b.position.x, c.position.x});
    float bottom = std::min({a.position.y, b.position.y, c.position.y});
    float top = std::max({a.position.y, b.position.y, c.position.y});
    if (clip) {
        left = std::max(left, clip->x);
        bottom = std::max(bottom, clip->y);
        right = std::min(right, clip->x + clip->width);
        top = std::min(top, clip->y + clip->height);
    }
    // Clamping to the picture keeps Blend's unchecked index inside the buffer. A box wholly
    // outside leaves the first bound above the last, so the loops do not run.
    const int x0 = std::max(0, static_cast<int>(std::floor(left)));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(right)));
    const int y0 = std::max(0, static_cast<int>(std::floor(bottom)));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(top)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float wa = Edge(second.position, third.position, p);
            const float wb = Edge(third.position, a.position, p);
            const float wc = Edge(a.position, second.position, p);
            if (!Inside(wa, second.position, third.position) || !Inside(wb, third.position, a.position) ||
                !Inside(wc, a.position, second.position)) {
                continue;
            }
            // Each weight belongs to the corner opposite its edge, and the three add up to one.
            // For corners (0,0), (4,0), (0,4) the whole is 16; pixel (1,1), sampled at (1.5,1.5),
            // gets 4, 6 and 6, so 0.25, 0.375 and 0.375.
            const float ua = wa / whole;
            const float ub = wb / whole;
            const float uc = wc / whole;
            const Engine::Color& ca = a.color;
            const Engine::Color& cb = second.color;
            const Engine::Color& cc = third.color;
            Blend(x, y, {ca.r * ua + cb.r * ub + cc.r * uc, ca.g * ua + cb.g * ub + cc.g * uc,
                         ca.b * ua + cb.b * ub + cc.b * uc, ca.a * ua + cb.a * ub + cc.a * uc});
        }
    }
}

void SoftwareCanvas::Blend(int x, int y, const Engine::Color& color) {
    Pixel& d = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    // Takes straight colour and adds it premultiplied. Half-transparent red over opaque black
    // leaves red 0.5 and alpha 1. Clamping alpha keeps the share of the old pixel between 0 and 1.
    const float alpha = std::clamp(color.a, 0.0f, 1.0f);
    const float keep = 1.0f - alpha;
    d.r = color.r * alpha + d.r * keep;
    d.g = color.g * alpha + d.g * keep;
    d.b = color.b * alpha + d.b * keep;
    d.a = alpha + d.a * keep;
}

Engine::Image SoftwareCanvas::ReadPixels() {
    Engine::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Pixel& p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            // Nothing was drawn here, and dividing by this alpha would be a division by zero.
            if (p.a <= 0.0f) {
                image.Set(x, y, Engine::Color::Clear());
                continue;
            }
            // Dividing by alpha undoes the premultiplication: a stored 0.25 at alpha 0.5 becomes
            // 0.5 again.
            image.Set(x, y, {std::clamp(p.r / p.a, 0.0f, 1.0f), std::clamp(p.g / p.a, 0.0f, 1.0f),
                             std::clamp(p.b / p.a, 0.0f, 1.0f), std::clamp(p.a, 0.0f, 1.0f)});
        }
    }
    return image;
}
