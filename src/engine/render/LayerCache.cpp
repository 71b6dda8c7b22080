#include "engine/render/LayerCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace Engine {

namespace {

static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices are compared byte for byte");

bool SameBytes(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vertex)) == 0);
}

} // namespace

void LayerCache::Run::Clear() {
    width = 0;
    height = 0;
    pieces.clear();
    vertices.clear();
    indices.clear();
    drawsRenderTexture = false;
}

bool LayerCache::Run::SameAs(const Run& other) const {
    return width == other.width && height == other.height && pieces == other.pieces && indices == other.indices &&
           SameBytes(vertices, other.vertices);
}

void LayerCache::BeginRun(int width, int height) {
    next.Clear();
    next.width = width;
    next.height = height;
}

void LayerCache::AddPiece(const std::shared_ptr<Texture>& texture, const std::optional<ClipRect>& clip,
                          const Vertex* vertices, std::size_t vertexCount, const int* indices, std::size_t indexCount,
                          int indexBase) {
    Piece piece;
    if (texture) {
        piece.textureId = texture->Id();
        piece.textureVersion = texture->Version();
        next.drawsRenderTexture = next.drawsRenderTexture || texture->IsRenderTarget();
    }
    piece.clip = clip;
    piece.vertexCount = vertexCount;
    piece.indexCount = indexCount;
    next.pieces.push_back(piece);
    next.vertices.insert(next.vertices.end(), vertices, vertices + vertexCount);
    for (std::size_t i = 0; i < indexCount; ++i) {
        next.indices.push_back(indices[i] - indexBase);
    }
}

bool LayerCache::EndRun() {
    if (next.drawsRenderTexture || next.pieces.empty()) {
        Forget();
        return false;
    }
    if (next.SameAs(kept)) {
        unchangedFrames = std::min(unchangedFrames + 1, FramesBeforeKeeping);
    } else {
        std::swap(kept, next);
        unchangedFrames = 0;
        pictureFresh = false;
    }
    return unchangedFrames >= FramesBeforeKeeping;
}

Vector2 LayerCache::Origin() const {
    return {static_cast<float>(firstColumn * CellSize), static_cast<float>(firstRow * CellSize)};
}

const std::shared_ptr<RenderTexture>& LayerCache::Picture() {
    if (!pictureFresh) {
        CoverCells();
    }
    const int width = std::max(std::min((lastColumn + 1) * CellSize, kept.width) - firstColumn * CellSize, 1);
    const int height = std::max(std::min((lastRow + 1) * CellSize, kept.height) - firstRow * CellSize, 1);
    if (!picture || picture->Width() != width || picture->Height() != height) {
        picture = RenderTexture::Create(width, height);
        // Laid pixel for pixel over the target, so nearest sampling copies it exactly.
        picture->smooth = false;
        picture->blending = Texture::Blending::Premultiplied;
    }
    return picture;
}

void LayerCache::PictureDrawn() {
    pictureFresh = true;
    ++picturesDrawn;
    LayCells();
}

void LayerCache::Forget() {
    kept.Clear();
    unchangedFrames = 0;
    pictureFresh = false;
    picture.reset();
    coverVertices.clear();
    coverIndices.clear();
}

void LayerCache::CoverCells() {
    const int width = kept.width;
    const int height = kept.height;
    columns = (width + CellSize - 1) / CellSize;
    rows = (height + CellSize - 1) / CellSize;
    covered.assign(static_cast<std::size_t>(std::max(columns * rows, 0)), 0);
    firstColumn = columns;
    firstRow = rows;
    lastColumn = -1;
    lastRow = -1;
    std::size_t firstVertex = 0;
    std::size_t firstIndex = 0;
    for (const Piece& piece : kept.pieces) {
        float left = 0.0f;
        float bottom = 0.0f;
        float right = static_cast<float>(width);
        float top = static_cast<float>(height);
        if (piece.clip) {
            left = std::max(left, piece.clip->x);
            bottom = std::max(bottom, piece.clip->y);
            right = std::min(right, piece.clip->x + piece.clip->width);
            top = std::min(top, piece.clip->y + piece.clip->height);
        }
        for (std::size_t i = 0; i + 2 < piece.indexCount; i += 3) {
            float x0 = right;
            float y0 = top;
            float x1 = left;
            float y1 = bottom;
            for (std::size_t k = 0; k < 3; ++k) {
                const Vector2 p = kept.vertices[firstVertex + static_cast<std::size_t>(kept.indices[firstIndex + i + k])].position;
                x0 = std::min(x0, p.x);
                y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x);
                y1 = std::max(y1, p.y);
            }
            x0 = std::max(x0, left);
            y0 = std::max(y0, bottom);
            x1 = std::min(x1, right);
            y1 = std::min(y1, top);
            if (x1 <= x0 || y1 <= y0) {
                continue;
            }
            const int c0 = static_cast<int>(x0) / CellSize;
            const int r0 = static_cast<int>(y0) / CellSize;
            const int c1 = std::min(static_cast<int>(std::ceil(x1)) / CellSize, columns - 1);
            const int r1 = std::min(static_cast<int>(std::ceil(y1)) / CellSize, rows - 1);
            for (int r = r0; r <= r1; ++r) {
                std::fill_n(covered.begin() + r * columns + c0, c1 - c0 + 1, 1);
            }
            firstColumn = std::min(firstColumn, c0);
            firstRow = std::min(firstRow, r0);
            lastColumn = std::max(lastColumn, c1);
            lastRow = std::max(lastRow, r1);
        }
        firstVertex += piece.vertexCount;
        firstIndex += piece.indexCount;
    }
    if (lastColumn < 0) {
        firstColumn = 0;
        firstRow = 0;
    }
}

void LayerCache::LayCells() {
    coverVertices.clear();
    coverIndices.clear();
    const Vector2 origin = Origin();
    const float w = static_cast<float>(picture ? picture->Width() : 1);
    const float h = static_cast<float>(picture ? picture->Height() : 1);
    const auto corner = [&](int x, int y) {
        const float px = static_cast<float>(std::min(x, kept.width));
        const float py = static_cast<float>(std::min(y, kept.height));
        coverVertices.push_back({{px, py}, Color::White(), {(px - origin.x) / w, 1.0f - (py - origin.y) / h}});
    };
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstColumn; c <= lastColumn;) {
            if (!covered[static_cast<std::size_t>(r * columns + c)]) {
                ++c;
                continue;
            }
            int end = c;
            while (end <= lastColumn && covered[static_cast<std::size_t>(r * columns + end)]) {
                ++end;
            }
            const int first = static_cast<int>(coverVertices.size());
            corner(c * CellSize, r * CellSize);
            corner(end * CellSize, r * CellSize);
            corner(end * CellSize, (r + 1) * CellSize);
            corner(c * CellSize, (r + 1) * CellSize);
            coverIndices.insert(coverIndices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
            c = end;
        }
    }
}

} // namespace Engine
