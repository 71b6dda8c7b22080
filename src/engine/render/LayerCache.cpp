/*
 * Decides when a picture of unchanged drawings can be reused and where to lay it. A frame's run is
 * gathered in next between BeginRun and EndRun, which compares it with kept and marks the picture
 * stale on a difference. For a stale picture, Picture finds the covered cells and a texture to
 * fit, the caller draws into it moved by Origin, and PictureDrawn builds the quads. That order
 * matters, since Origin and LayCells use the cells Picture has found.
 */
#include "engine/render/LayerCache.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

void LayerCache::Run::Clear() {
    width = 0;
    height = 0;
    pieces.clear();
}

void LayerCache::BeginRun(int width, int height) {
    next.Clear();
    next.width = width;
    next.height = height;
}

void LayerCache::AddPiece(const std::optional<ClipRect>& clip, std::uint64_t look, Bounds bounds) {
    next.pieces.push_back({clip, look, bounds});
}

void LayerCache::EndRun() {
    // Pieces are compared in sequence, so the same drawings in another order count as a change.
    if (next == kept) {
        return;
    }
    // Swapping avoids a copy; the old run left in next is emptied by BeginRun.
    std::swap(kept, next);
    pictureFresh = false;
}

Vector2 LayerCache::Origin() const {
    return {static_cast<float>(firstColumn * CellSize), static_cast<float>(firstRow * CellSize)};
}

const std::shared_ptr<RenderTexture>& LayerCache::Picture() {
    if (!pictureFresh) {
        CoverCells();
    }
    // The last cells are cut at the target's edge: with a height of 720, row 22 starts at 704 and
    // is 16 pixels high. An empty run still gets a 1 by 1 texture.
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
    // Makes even an identical next run be drawn anew.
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
    // Starts with inverted bounds, so the first piece that covers a cell sets them through min and
    // max.
    firstColumn = columns;
    firstRow = rows;
    lastColumn = -1;
    lastRow = -1;
    for (const Piece& piece : kept.pieces) {
        Bounds area = piece.bounds;
        area.left = std::max(area.left, 0.0f);
        area.bottom = std::max(area.bottom, 0.0f);
        area.right = std::min(area.right, static_cast<float>(width));
        area.top = std::min(area.top, static_cast<float>(height));
        if (piece.clip) {
            area.left = std::max(area.left, piece.clip->x);
            area.bottom = std::max(area.bottom, piece.clip->y);
            area.right = std::min(area.right, piece.clip->x + piece.clip->width);
            area.top = std::min(area.top, piece.clip->y + piece.clip->height);
        }
        // Pieces outside the target or wholly clipped away cover no cells.
        if (area.right <= area.left || area.top <= area.bottom) {
            continue;
        }
        // A piece from 40 to 64 covers column 1 alone; one reaching 64.5 also takes column 2.
        const int c0 = static_cast<int>(area.left) / CellSize;
        const int r0 = static_cast<int>(area.bottom) / CellSize;
        // The last pixel a drawing reaches is the one before its right (top) edge.
        const int c1 = std::min((static_cast<int>(std::ceil(area.right)) - 1) / CellSize, columns - 1);
        const int r1 = std::min((static_cast<int>(std::ceil(area.top)) - 1) / CellSize, rows - 1);
        for (int r = r0; r <= r1; ++r) {
            std::fill_n(covered.begin() + r * columns + c0, c1 - c0 + 1, 1);
        }
        firstColumn = std::min(firstColumn, c0);
        firstRow = std::min(firstRow, r0);
        lastColumn = std::max(lastColumn, c1);
        lastRow = std::max(lastRow, r1);
    }
    // With nothing covered, the origin returns to 0 and the loops in LayCells do not run.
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
    // Corners past the target's edge are pulled back to it, matching the cut picture. v falls from
    // 1 at the picture's bottom edge to 0 at its top.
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
            // Joins neighbouring covered cells into one quad: columns 2 to 4 give a single quad
            // from x 64 to 160.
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
