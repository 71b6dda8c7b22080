#pragma once

#include "engine/render/ClipRect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Vertex.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

// The picture of a run of drawings that seldom change (a camera's kept layers), in a render
// texture over the part of the pass they cover. Each frame the run is compared with the one
// the picture shows; the picture is drawn anew only when they differ, and is laid only over
// the cells of the target the run covers. Which drawings are still enough to be in the run is
// the renderer's choice.
class LayerCache {
public:
    // Side of the square cells the picture is laid in, in pixels.
    static constexpr int CellSize = 32;

    // A rectangle in pixels of the target.
    struct Bounds {
        float left = 0.0f;
        float bottom = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        bool Overlaps(const Bounds& other) const {
            return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
        }
        bool operator==(const Bounds&) const = default;
    };

    // Starts taking this frame's run, drawn into a target of this size.
    void BeginRun(int width, int height);
    // One drawing of the run, known by a hash of its look (geometry, texture and its version,
    // clip), lying within bounds and drawn only inside its clip.
    void AddPiece(const std::optional<ClipRect>& clip, std::uint64_t look, Bounds bounds);
    // Ends the run; the picture stands in for it, drawn first when NeedsPicture().
    void EndRun();
    // The picture is out of date: the run is to be drawn into Picture(), moved by -Origin(),
    // then PictureDrawn().
    bool NeedsPicture() const { return !pictureFresh; }
    const std::shared_ptr<RenderTexture>& Picture();
    // Where the picture's bottom-left corner lies on the target, in pixels.
    Vector2 Origin() const;
    void PictureDrawn();
    // Quads in pixels of the target laying the picture over the cells its run covers.
    const std::vector<Vertex>& CoverVertices() const { return coverVertices; }
    const std::vector<int>& CoverIndices() const { return coverIndices; }
    // Drops the picture (the run could not be drawn, or the pass was not put into pixels).
    void Forget();

    int PicturesDrawn() const { return picturesDrawn; }

private:
    struct Piece {
        std::optional<ClipRect> clip;
        std::uint64_t look = 0;
        Bounds bounds;
        bool operator==(const Piece&) const = default;
    };
    struct Run {
        int width = 0;
        int height = 0;
        std::vector<Piece> pieces;
        void Clear();
        bool operator==(const Run&) const = default;
    };

    void CoverCells();
    void LayCells();

    Run kept;
    Run next;
    bool pictureFresh = false;
    int picturesDrawn = 0;
    std::shared_ptr<RenderTexture> picture;
    std::vector<Vertex> coverVertices;
    std::vector<int> coverIndices;
    // The kept run's cells (row by row from the bottom), and their bounds in cells.
    std::vector<char> covered;
    int columns = 0;
    int rows = 0;
    int firstColumn = 0;
    int firstRow = 0;
    int lastColumn = -1;
    int lastRow = -1;
};

} // namespace Engine
