#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawSettings.h"
#include "engine/render/Geometry.h"
#include "engine/render/LayerCache.h"
#include "engine/render/Material.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Shape.h"
#include "engine/render/ShapeCache.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

// Collects the drawings of one pass (a camera, or pixels on screen), sorts them and hands them
// to the back end in as few batches as the textures allow. Usable without any scene objects.
class Renderer {
public:
    explicit Renderer(RenderBackend& backend) : backend(backend) {}

    // Frames an owner's kept drawings must stay the same before they go into the picture.
    static constexpr int StillFramesBeforeKeeping = 2;
    // With more than this many in four of the drawings moving over the picture, the layers are
    // drawn as they are: the picture would save little. A travelling piece can hold a third of
    // a board out of the picture (what lies over it, and over that, stays out a while).
    static constexpr std::size_t MovingInFourOverPicture = 3;
    // Drawings go to the back end in batches of about this many vertices at most, so the
    // batch buffer stays small when a kept picture is drawn anew with everything in it.
    static constexpr std::size_t MaxBatchVertices = 16384;
    // Passes a drawing stays out of the picture after it last moved or lay over one that did.
    static constexpr std::uint64_t MovingHoldFrames = 30;

    RenderBackend& Backend() { return backend; }
    // False while the passes are built but not drawn into pixels (a headless frame nobody
    // looks at): the drawables draw as ever, but what they draw is dropped, not tessellated;
    // a drawable caching its picture in a render texture must not count it drawn.
    bool Rasterising() const { return rasterising; }
    void SetRasterising(bool on) { rasterising = on; }
    int OutputWidth() const { return backend.OutputWidth(); }
    int OutputHeight() const { return backend.OutputHeight(); }

    // A camera pass: into its target texture, or the frame (the camera takes the frame's size).
    void BeginCamera(Camera& camera);
    // A pass in pixels of the target: UI and text.
    void BeginScreen(const std::shared_ptr<RenderTexture>& target = nullptr, std::optional<Color> clear = std::nullopt);
    // Sorts and submits the pass.
    void End();
    // After the frame's last pass: a kept picture no pass showed is let go.
    void EndFrame();

    // Model maps the shape's local x-y plane into the world (camera pass) or into pixels (screen pass).
    void DrawShape(const Shape& shape, const Matrix4x4& model = Matrix4x4::Identity(), const DrawSettings& settings = {});
    // A picture on the rectangle from bottomLeft spanning size, in the same local plane.
    void DrawTexture(const std::shared_ptr<Texture>& texture, Vector2 bottomLeft, Vector2 size,
                     const Matrix4x4& model = Matrix4x4::Identity(), const DrawSettings& settings = {});
    // A quad with the material's colour and main texture.
    void DrawMaterial(const Material& material, Vector2 bottomLeft, Vector2 size,
                      const Matrix4x4& model = Matrix4x4::Identity(), const DrawSettings& settings = {});
    // Whose drawings follow (a scene's drawable), so the kept layers can tell which of them
    // stay the same from frame to frame; null: nobody's, never kept.
    void SetOwner(const void* owner) { currentOwner = owner; }

    // Triangles already in pixels of the target (text glyphs, particles).
    void DrawGeometry(const Geometry& geometry, const std::shared_ptr<Texture>& texture, const DrawSettings& settings = {},
                      float depth = 0.0f);

    // The pixels of the frame (or of the target of the open pass).
    Image ReadPixels() { return backend.ReadPixels(); }
    void Present() { backend.Present(); }

    // Size of the current pass's target in pixels.
    float PassWidth() const { return projector.width; }
    float PassHeight() const { return projector.height; }

    struct Stats {
        int batches = 0;
        int triangles = 0;
    };
    Stats LastPassStats() const { return stats; }
    // Pictures of kept layers drawn so far, and passes that showed one.
    int KeptPicturesDrawn() const { return kept.cache.PicturesDrawn(); }
    int KeptPicturesShown() const { return kept.shown; }
    // Pictures of the frame's screen pass drawn so far, and passes that showed one.
    int ScreenPicturesDrawn() const { return keptScreen.cache.PicturesDrawn(); }
    int ScreenPicturesShown() const { return keptScreen.shown; }
    // Owners' shapes given back from the last pass, and tessellated, since the start.
    std::uint64_t ShapesReused() const { return shapes.Reused(); }
    std::uint64_t ShapesMade() const { return shapes.Made(); }

private:
    struct Item {
        int sortingLayer;
        int order;
        float depth;
        std::uint32_t sequence;
        std::shared_ptr<Texture> texture;
        std::optional<ClipRect> clip;
        std::size_t firstVertex;
        std::size_t vertexCount;
        std::size_t firstIndex;
        std::size_t indexCount;
        const void* owner;
        // The owner's shape the triangles are kept in; null: they lie in the pass.
        const ShapeCache::Entry* cached = nullptr;
    };
    // How long an owner's drawings in the kept layers have stayed the same.
    struct OwnerState {
        std::uint64_t hash = 0;
        int unchangedFrames = 0;
        std::uint64_t seenInPass = 0;
        std::uint64_t movingUntil = 0; // stays out of the picture until this pass
    };
    // The kept layers of the cameras' passes, with their picture.
    struct KeptPass {
        LayerCache cache;
        std::unordered_map<const void*, OwnerState> owners;
        std::uint64_t passes = 0;
        int shown = 0;
        bool used = false;
    };

    // The frame's screen pass (the overlay) with its picture: a menu at rest draws the same
    // widgets frame after frame, and one picture of them costs less than their shapes.
    struct KeptScreen {
        LayerCache cache;
        std::uint64_t look = 0;
        int unchangedFrames = 0;
        int shown = 0;
    };

    Projector ProjectorFor(const Matrix4x4& model) const;
    float DepthOf(const Matrix4x4& model) const;
    void BeginItem();
    void EndItem(const DrawSettings& settings, float depth, const std::shared_ptr<Texture>& texture);
    // A scene drawable's shape, tessellated only when it is not the same as in the last pass.
    void DrawOwnedShape(const Shape& shape, const Projector& local, const DrawSettings& settings, float depth);
    // A hash of what an item puts on the target.
    std::uint64_t LookOf(const Item& item) const;
    // Where an item's triangles lie.
    const Geometry& SourceOf(const Item& item) const { return item.cached ? item.cached->geometry : pass; }
    bool SubmitWholePass();
    // Shows the screen pass from its picture once it has stayed the same; false: not kept.
    bool DrawScreenKept();
    void SubmitItems(std::size_t begin, std::size_t end);
    void SubmitItems(std::span<const Item> list, Vector2 shift = {});
    void Submit(const std::shared_ptr<Texture>& texture, const std::optional<ClipRect>& clip, Vector2 shift = {});
    // The items of the camera's kept layers, [first, second); empty when none is kept.
    std::pair<std::size_t, std::size_t> KeptItems() const;
    // Draws the kept items: those that stayed the same as their picture, the others over it.
    void DrawKept(std::size_t begin, std::size_t end);
    // Which of the kept items stay out of the picture: their owner changed lately, or they
    // lie over such an item and must stay above it.
    std::vector<bool> MovingKeptItems(std::size_t begin, std::size_t end);

    RenderBackend& backend;
    const Camera* camera = nullptr;
    Matrix4x4 viewProjection;
    Matrix4x4 worldToCamera;
    Projector projector;
    Geometry pass;
    std::vector<Item> items;
    std::size_t itemVertexStart = 0;
    std::size_t itemIndexStart = 0;
    Geometry batch;
    Stats stats;
    bool rasterising = true;
    KeptPass kept;
    KeptScreen keptScreen;
    bool screenToFrame = false;
    const void* currentOwner = nullptr;
    ShapeCache shapes;
    // Of the kept items of the pass being drawn: a hash of each one's look, and its bounds.
    std::vector<std::uint64_t> keptLooks;
    std::vector<LayerCache::Bounds> keptBounds;
};

} // namespace Engine
