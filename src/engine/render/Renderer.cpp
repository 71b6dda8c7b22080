/*
 * Turns draw calls into sorted, batched triangles. Between a Begin call and End, each drawing
 * becomes an Item holding its sort keys and a range of triangles, which lie in the shared pass
 * geometry or, for a scene drawable's shape, in a shape cache entry. End sorts the items and
 * submits them whole, in batches, or through a kept picture that replaces drawings which have
 * stopped changing. EndFrame must follow the frame's last pass, since it decides whether the
 * cameras' kept picture is still in use.
 */
#include "engine/render/Renderer.h"

#include "engine/render/LookHash.h"
#include "engine/render/Tessellator.h"

#include <algorithm>

namespace Engine {

namespace {

using Box = LayerCache::Bounds;

// Works on a copy, so the caller's shape keeps its colours. Fill, stroke and the separate colour
// list all take the tint.
Shape Tinted(const Shape& shape, Color tint) {
    Shape tinted = shape;
    if (tinted.fill) {
        tinted.fill = tinted.fill->Tinted(tint);
    }
    if (tinted.stroke) {
        tinted.stroke = tinted.stroke->Tinted(tint);
    }
    for (Color& color : tinted.colors) {
        color = color * tint;
    }
    return tinted;
}

// Needs at least one vertex, as the box starts from the first. Callers pass only items that have
// triangles.
Box BoundsOf(const Vertex* vertices, std::size_t count) {
    Box box{vertices[0].position.x, vertices[0].position.y, vertices[0].position.x, vertices[0].position.y};
    for (std::size_t k = 1; k < count; ++k) {
        box.left = std::min(box.left, vertices[k].position.x);
        box.bottom = std::min(box.bottom, vertices[k].position.y);
        box.right = std::max(box.right, vertices[k].position.x);
        box.top = std::max(box.top, vertices[k].position.y);
    }
    return box;
}

} // namespace

// The size is set before the projector and matrices are taken from the camera, as they depend on
// its aspect. The camera is held by pointer until End, so it must outlive the pass.
void Renderer::BeginCamera(Camera& passCamera) {
    if (!passCamera.targetTexture) {
        passCamera.SetPixelSize(backend.OutputWidth(), backend.OutputHeight());
    }
    backend.SetTarget(passCamera.targetTexture);
    if (passCamera.clearBackground) {
        backend.Clear(passCamera.backgroundColor);
    }
    camera = &passCamera;
    shapes.BeginPass(&passCamera);
    projector = Projector::World(passCamera, Matrix4x4::Identity());
    viewProjection = passCamera.ViewProjectionMatrix();
    worldToCamera = passCamera.WorldToCameraMatrix();
    pass.Clear();
    items.clear();
}

void Renderer::BeginScreen(const std::shared_ptr<RenderTexture>& target, std::optional<Color> clear) {
    backend.SetTarget(target);
    if (clear) {
        backend.Clear(*clear);
    }
    camera = nullptr;
    // Only a screen pass into the frame itself may be shown from the kept screen picture; one into
    // a texture is drawn directly.
    screenToFrame = !target;
    const float width = static_cast<float>(target ? target->Width() : backend.OutputWidth());
    const float height = static_cast<float>(target ? target->Height() : backend.OutputHeight());
    projector = Projector::Screen(width, height);
    pass.Clear();
    items.clear();
}

Projector Renderer::ProjectorFor(const Matrix4x4& model) const {
    if (camera) {
        return {viewProjection * model, projector.width, projector.height, projector.perspective};
    }
    return Projector::Screen(projector.width, projector.height, model);
}

// Depth is that of the model's origin alone, so a large or tilted drawing sorts as a single point.
// In a screen pass it is 0, leaving layer, order and call order to decide.
float Renderer::DepthOf(const Matrix4x4& model) const {
    if (!camera) {
        return 0.0f;
    }
    return worldToCamera.MultiplyPoint3x4(model.MultiplyPoint3x4(Vector3::Zero())).z;
}

// Marks where the next drawing's triangles start. EndItem turns everything added since into one
// item, so the two must come in pairs with no other drawing between them.
void Renderer::BeginItem() {
    itemVertexStart = pass.vertices.size();
    itemIndexStart = pass.indices.size();
}

void Renderer::EndItem(const DrawSettings& settings, float depth, const std::shared_ptr<Texture>& texture) {
    // A drawing without triangles leaves no item, and its stray vertices are cut off so they are
    // not handed over with the whole pass.
    if (pass.indices.size() == itemIndexStart) {
        pass.vertices.resize(itemVertexStart);
        return;
    }
    // The sequence number is the item's place in call order, which SubmitWholePass later compares
    // with its place after sorting.
    items.push_back({settings.sortingLayer, settings.order, depth, static_cast<std::uint32_t>(items.size()), texture,
                     settings.clip,
                     itemVertexStart, pass.vertices.size() - itemVertexStart, itemIndexStart,
                     pass.indices.size() - itemIndexStart, currentOwner});
}

void Renderer::DrawShape(const Shape& shape, const Matrix4x4& model, const DrawSettings& settings) {
    if (!rasterising) {
        return;
    }
    const Projector local = ProjectorFor(model);
    // Only camera passes use the shape cache, and only for drawings with an owner to file them
    // under. The others are tessellated into the pass each time.
    if (camera && currentOwner) {
        DrawOwnedShape(shape, local, settings, DepthOf(model));
        return;
    }
    BeginItem();
    if (settings.tint == Color::White()) {
        Tessellator::AddShape(shape, local, pass);
    } else {
        Tessellator::AddShape(Tinted(shape, settings.tint), local, pass);
    }
    EndItem(settings, DepthOf(model), nullptr);
}

void Renderer::DrawOwnedShape(const Shape& shape, const Projector& local, const DrawSettings& settings, float depth) {
    // The tint is part of the key, so the kept triangles already carry it. Sorting layer, order,
    // depth and clip are not, and are taken anew for each item below.
    ShapeCache::Entry& entry = shapes.Next(currentOwner, ShapeCache::KeyOf(shape, local, settings.tint));
    if (!entry.made) {
        Tessellator::AddShape(settings.tint == Color::White() ? shape : Tinted(shape, settings.tint), local, entry.geometry);
        if (!entry.geometry.Empty()) {
            entry.bounds = BoundsOf(entry.geometry.vertices.data(), entry.geometry.vertices.size());
        }
        // Set for an empty result too, so a shape that yields no triangles is not tessellated
        // again while its entry is reused.
        entry.made = true;
    }
    if (entry.geometry.Empty()) {
        return;
    }
    // The item points into the cache entry instead of copying it, so the entry must stay in place
    // until End has submitted the pass. The ranges start at 0 because the entry holds this one
    // shape only.
    items.push_back({settings.sortingLayer, settings.order, depth, static_cast<std::uint32_t>(items.size()), nullptr,
                     settings.clip, 0, entry.geometry.vertices.size(), 0, entry.geometry.indices.size(), currentOwner,
                     &entry});
}

void Renderer::DrawTexture(const std::shared_ptr<Texture>& texture, Vector2 bottomLeft, Vector2 size,
                           const Matrix4x4& model, const DrawSettings& settings) {
    if (!rasterising) {
        return;
    }
    const Projector local = ProjectorFor(model);
    // Screen-space interpolation of texture coordinates is affine; a grid keeps the error of a
    // perspective view small.
    const int cells = local.perspective ? 8 : 1;
    BeginItem();
    const auto first = static_cast<int>(pass.vertices.size());
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(cells);
            const float v = static_cast<float>(j) / static_cast<float>(cells);
            const auto p = local.Project(bottomLeft + Vector2{size.x * u, size.y * v});
            // One corner that cannot be projected drops the whole picture. No indices have been
            // added yet, so removing the vertices is enough.
            if (!p) {
                pass.vertices.resize(itemVertexStart);
                return;
            }
            // Texture rows run from the top while the local plane has y up, so v is flipped: the
            // bottom left corner gets (0, 1).
            pass.Add(*p, settings.tint, {u, 1.0f - v});
        }
    }
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            // Rows hold cells + 1 vertices. With one cell and first at 0, a, b and c are 0, 1 and
            // 2, giving the triangles 0-1-3 and 0-3-2; eight cells a side give 81 vertices and 128
            // triangles.
            const int a = first + j * (cells + 1) + i;
            const int b = a + 1;
            const int c = a + cells + 1;
            pass.AddTriangle(a, b, c + 1);
            pass.AddTriangle(a, c + 1, c);
        }
    }
    EndItem(settings, DepthOf(model), texture);
}

void Renderer::DrawMaterial(const Material& material, Vector2 bottomLeft, Vector2 size, const Matrix4x4& model,
                            const DrawSettings& settings) {
    DrawSettings tinted = settings;
    tinted.tint = settings.tint * material.color;
    DrawTexture(material.MainTexture(), bottomLeft, size, model, tinted);
}

void Renderer::DrawGeometry(const Geometry& geometry, const std::shared_ptr<Texture>& texture,
                            const DrawSettings& settings, float depth) {
    if (!rasterising) {
        return;
    }
    BeginItem();
    const int offset = static_cast<int>(pass.vertices.size());
    for (const Vertex& vertex : geometry.vertices) {
        pass.vertices.push_back({vertex.position, vertex.color * settings.tint, vertex.uv});
    }
    // Indices count from the geometry's own first vertex and must be moved to where its copy
    // starts in the pass.
    for (int index : geometry.indices) {
        pass.indices.push_back(index + offset);
    }
    EndItem(settings, depth, texture);
}

void Renderer::End() {
    // Lower layers and orders are drawn first, then farther things before nearer ones. The sort is
    // stable, so full ties keep their call order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.sortingLayer != b.sortingLayer) {
            return a.sortingLayer < b.sortingLayer;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        return a.depth > b.depth;
    });
    stats = {};
    batch.Clear();
    // Must follow the sort, which brings the items of the kept layers together into one unbroken
    // run.
    const auto [keptBegin, keptEnd] = KeptItems();
    if (!camera && screenToFrame && DrawScreenKept()) {
        // Shown from its picture.
    } else if (keptBegin == keptEnd) {
        if (!SubmitWholePass()) {
            SubmitItems(0, items.size());
        }
    } else {
        // Tells EndFrame that some pass this frame had kept items, even if DrawKept then chooses
        // to draw them without a picture.
        kept.used = true;
        SubmitItems(0, keptBegin);
        DrawKept(keptBegin, keptEnd);
        SubmitItems(keptEnd, items.size());
    }
    backend.Flush();
    items.clear();
    pass.Clear();
    // Comes after submission and after the items are cleared, because items point into the cache's
    // entries.
    shapes.EndPass();
    camera = nullptr;
    screenToFrame = false;
}

void Renderer::EndFrame() {
    shapes.EndFrame();
    if (!kept.used) {
        kept.cache.Forget();
        kept.owners.clear();
    }
    kept.used = false;
}

void Renderer::SubmitItems(std::size_t begin, std::size_t end) {
    SubmitItems(std::span<const Item>(items).subspan(begin, end - begin));
}

void Renderer::SubmitItems(std::span<const Item> list, Vector2 shift) {
    std::shared_ptr<Texture> batchTexture;
    std::optional<ClipRect> batchClip;
    for (const Item& item : list) {
        const bool full = batch.vertices.size() >= MaxBatchVertices;
        // The size is tested before an item is added, and items are not split, so a batch may pass
        // the limit by one item: 16,000 vertices plus an item of 1,000 go out as 17,000.
        if (!batch.Empty() && (full || item.texture != batchTexture || item.clip != batchClip)) {
            Submit(batchTexture, batchClip, shift);
        }
        batchTexture = item.texture;
        batchClip = item.clip;
        const Geometry& source = SourceOf(item);
        // Moves indices from the source's numbering to the batch's. With 100 vertices in the batch
        // and an item starting at 40, the offset is 60 and index 42 becomes 102. It can be
        // negative, hence the signed arithmetic.
        const int offset = static_cast<int>(batch.vertices.size()) - static_cast<int>(item.firstVertex);
        batch.vertices.insert(batch.vertices.end(), source.vertices.begin() + static_cast<std::ptrdiff_t>(item.firstVertex),
                              source.vertices.begin() + static_cast<std::ptrdiff_t>(item.firstVertex + item.vertexCount));
        for (std::size_t k = 0; k < item.indexCount; ++k) {
            batch.indices.push_back(source.indices[item.firstIndex + k] + offset);
        }
    }
    if (!batch.Empty()) {
        Submit(batchTexture, batchClip, shift);
    }
    // Leaves no clip behind for what is drawn next, such as the cover of a kept picture.
    if (batchClip) {
        backend.SetClip(std::nullopt);
    }
}

std::pair<std::size_t, std::size_t> Renderer::KeptItems() const {
    // The picture starts out transparent and is laid over what is already there, which needs
    // premultiplied blending. An empty range sends End down the ordinary path.
    if (!camera || !camera->keptLayers || !rasterising || !backend.Supports(Texture::Blending::Premultiplied)) {
        return {0, 0};
    }
    const Camera::LayerRange range = *camera->keptLayers;
    const auto first = std::find_if(items.begin(), items.end(), [&](const Item& i) { return range.Contains(i.sortingLayer); });
    const auto last = std::find_if(first, items.end(), [&](const Item& i) { return !range.Contains(i.sortingLayer); });
    return {static_cast<std::size_t>(first - items.begin()), static_cast<std::size_t>(last - items.begin())};
}

std::uint64_t Renderer::LookOf(const Item& item) const {
    LookHash look;
    if (item.cached) {
        // The key already tells the triangles apart.
        look.Add(item.cached->key);
    } else {
        // The texture's version is included so that new contents under the same id count as a
        // change.
        const std::uint64_t kind[] = {item.texture ? item.texture->Id() : 0, item.texture ? item.texture->Version() : 0,
                                      item.vertexCount, item.indexCount};
        look.AddBytes(kind, sizeof kind);
        look.AddBytes(pass.vertices.data() + item.firstVertex, item.vertexCount * sizeof(Vertex));
        for (std::size_t k = 0; k < item.indexCount; ++k) {
            // From the item's own first vertex: drawings before it may grow or shrink.
            look.AddWord(k, static_cast<std::uint32_t>(pass.indices[item.firstIndex + k] - static_cast<int>(item.firstVertex)));
        }
    }
    if (item.clip) {
        look.AddBytes(&*item.clip, sizeof *item.clip);
    }
    return look.Value();
}

// Also fills keptLooks and keptBounds, which DrawKept reads by the same positions. Pass numbers
// count calls of this function, so the waiting times are in kept passes and not in frames.
std::vector<bool> Renderer::MovingKeptItems(std::size_t begin, std::size_t end) {
    const std::uint64_t passNumber = ++kept.passes;
    std::unordered_map<const void*, OwnerState>& owners = kept.owners;
    // This frame's look of every drawing, and of every owner over all its drawings in order.
    std::unordered_map<const void*, std::uint64_t> hashes;
    keptLooks.resize(end - begin);
    keptBounds.resize(end - begin);
    for (std::size_t i = begin; i < end; ++i) {
        const Item& item = items[i];
        const std::uint64_t hash = LookOf(item);
        keptBounds[i - begin] = item.cached ? item.cached->bounds
                                            : BoundsOf(pass.vertices.data() + item.firstVertex, item.vertexCount);
        keptLooks[i - begin] = hash;
        if (item.owner) {
            auto [entry, added] = hashes.try_emplace(item.owner, 0xcbf29ce484222325ull);
            // Multiplying after each step makes the order of an owner's drawings matter, so
            // swapping two of them counts as a change.
            entry->second = (entry->second ^ hash) * 0x100000001b3ull;
        }
    }
    for (const auto& [owner, hash] : hashes) {
        OwnerState& state = owners[owner];
        // The count goes on only if the owner was also in the pass just before. One first seen in
        // pass 5 and unchanged since has 0 then, 1 in pass 6 and 2 in pass 7.
        state.unchangedFrames = state.hash == hash && state.seenInPass + 1 == passNumber ? state.unchangedFrames + 1 : 0;
        state.hash = hash;
        state.seenInPass = passNumber;
    }
    // Drops owners that drew nothing in this pass. The keys are bare addresses, so this also keeps
    // the map from growing with objects that are gone.
    std::erase_if(owners, [passNumber](const auto& entry) { return entry.second.seenInPass != passNumber; });

    // In drawing order: a drawing over one left out of the picture must be drawn after it, so
    // it is left out too. One that changed, or lies over one that changed, stays out a while,
    // so a piece travelling across the board does not change the picture at every step.
    std::vector<bool> moving(end - begin, false);
    std::vector<Box> changedBoxes;
    std::vector<Box> outBoxes;
    const auto overlapsAny = [](const std::vector<Box>& list, const Box& box) {
        return std::any_of(list.begin(), list.end(), [&](const Box& b) { return b.Overlaps(box); });
    };
    for (std::size_t i = begin; i < end; ++i) {
        const Item& item = items[i];
        const auto state = item.owner ? owners.find(item.owner) : owners.end();
        // Drawings without an owner have no history and count as changed. So do those showing a
        // render target, whose pixels can change while their triangles stay the same.
        const bool changed = state == owners.end() || state->second.unchangedFrames < StillFramesBeforeKeeping ||
                             (item.texture && item.texture->IsRenderTarget());
        const Box& box = keptBounds[i - begin];
        if (changed) {
            changedBoxes.push_back(box);
        }
        if (state != owners.end() && (changed || overlapsAny(changedBoxes, box))) {
            // An owner first seen in pass 5 last counts as changed in pass 6, which sets this to
            // 36: it is held through pass 35 and can enter the picture in pass 36. The hold
            // belongs to the owner, so its later drawings in this pass stay out as well.
            state->second.movingUntil = passNumber + MovingHoldFrames;
        }
        const bool held = state != owners.end() && passNumber < state->second.movingUntil;
        if (changed || held || overlapsAny(outBoxes, box)) {
            moving[i - begin] = true;
            outBoxes.push_back(box);
        }
    }
    return moving;
}

void Renderer::DrawKept(std::size_t begin, std::size_t end) {
    LayerCache& cache = kept.cache;
    const std::vector<bool> moving = MovingKeptItems(begin, end);
    const auto movingCount = static_cast<std::size_t>(std::count(moving.begin(), moving.end(), true));
    // With eight drawings, six moving gives 24 against 24 and still uses the picture; seven gives
    // 28 and draws them all directly. Nothing is lost in order, as the items are submitted in
    // their sorted sequence.
    if (movingCount == moving.size() || movingCount * 4 > moving.size() * MovingInFourOverPicture) {
        cache.Forget();
        SubmitItems(begin, end);
        return;
    }
    cache.BeginRun(static_cast<int>(projector.width), static_cast<int>(projector.height));
    std::vector<Item> still;
    std::vector<Item> over;
    for (std::size_t i = begin; i < end; ++i) {
        const Item& item = items[i];
        if (moving[i - begin]) {
            over.push_back(item);
            continue;
        }
        still.push_back(item);
        // Look and bounds of each still item let the cache decide whether its picture can be used
        // again.
        cache.AddPiece(item.clip, keptLooks[i - begin], keptBounds[i - begin]);
    }
    cache.EndRun();
    const std::shared_ptr<RenderTexture> picture = cache.Picture();
    if (cache.NeedsPicture()) {
        backend.SetTarget(picture);
        backend.Clear(Color(0.0f, 0.0f, 0.0f, 0.0f));
        // Moves the drawings so the picture's origin falls on pixel zero: with the origin at (100,
        // 50), a vertex at (120, 80) lands on (20, 30).
        SubmitItems(still, cache.Origin() * -1.0f);
        // Back to the camera's own target without a clear, because the items below the kept layers
        // are already drawn there.
        backend.SetTarget(camera->targetTexture);
        cache.PictureDrawn();
    }
    backend.DrawTriangles(picture, cache.CoverVertices(), cache.CoverIndices());
    ++stats.batches;
    stats.triangles += static_cast<int>(cache.CoverIndices().size() / 3);
    ++kept.shown;
    // The moving items go last. That keeps the right order only because MovingKeptItems also
    // leaves out whatever overlaps an item already left out.
    SubmitItems(over);
}

// On false nothing has been submitted, so End can go on to draw the same items the ordinary way.
bool Renderer::DrawScreenKept() {
    if (items.empty() || !rasterising || !backend.Supports(Texture::Blending::Premultiplied)) {
        return false;
    }
    LookHash whole;
    LayerCache& cache = keptScreen.cache;
    cache.BeginRun(static_cast<int>(projector.width), static_cast<int>(projector.height));
    for (const Item& item : items) {
        if (item.texture && item.texture->IsRenderTarget()) {
            return false; // what it shows may change with nothing here changing
        }
        const std::uint64_t look = LookOf(item);
        whole.Add(look);
        cache.AddPiece(item.clip, look, BoundsOf(SourceOf(item).vertices.data() + item.firstVertex, item.vertexCount));
    }
    const std::uint64_t look = whole.Value();
    // One hash covers the whole pass, so a single changed widget starts the count again. The third
    // pass in a row with the same look reaches 2 and is the first shown from the picture.
    keptScreen.unchangedFrames = look == keptScreen.look ? keptScreen.unchangedFrames + 1 : 0;
    keptScreen.look = look;
    // A widget that animates would have the picture drawn anew every frame: the pass is drawn
    // as it is until it has stayed the same for a while.
    if (keptScreen.unchangedFrames < StillFramesBeforeKeeping) {
        return false;
    }
    cache.EndRun();
    const std::shared_ptr<RenderTexture> picture = cache.Picture();
    if (cache.NeedsPicture()) {
        backend.SetTarget(picture);
        backend.Clear(Color(0.0f, 0.0f, 0.0f, 0.0f));
        SubmitItems(items, cache.Origin() * -1.0f);
        // The frame is the right target to return to, as End calls this only for screen passes
        // without a target texture.
        backend.SetTarget(nullptr);
        cache.PictureDrawn();
    }
    backend.DrawTriangles(picture, cache.CoverVertices(), cache.CoverIndices());
    ++stats.batches;
    stats.triangles += static_cast<int>(cache.CoverIndices().size() / 3);
    ++keptScreen.shown;
    return true;
}

bool Renderer::SubmitWholePass() {
    // The usual pass keeps its call order and one texture: hand it over without copying.
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A sequence equal to the position for every item means the sort moved nothing, so the
        // pass's own index order is already right. Cached items rule this out, because their
        // triangles are not in the pass.
        if (items[i].sequence != i || items[i].cached || items[i].texture != items[0].texture ||
            items[i].clip != items[0].clip) {
            return false;
        }
    }
    // Reports success for an empty pass, as there is nothing left for SubmitItems to do.
    if (items.empty()) {
        return true;
    }
    backend.SetClip(items[0].clip);
    backend.DrawTriangles(items[0].texture, pass.vertices, pass.indices);
    if (items[0].clip) {
        backend.SetClip(std::nullopt);
    }
    stats.batches = 1;
    stats.triangles = pass.TriangleCount();
    return true;
}

void Renderer::Submit(const std::shared_ptr<Texture>& texture, const std::optional<ClipRect>& clip, Vector2 shift) {
    // The batch's vertices are copies, so they can be shifted in place without touching the pass
    // or the shape cache.
    if (shift != Vector2{}) {
        for (Vertex& vertex : batch.vertices) {
            vertex.position = vertex.position + shift;
        }
    }
    // The clip must move with the vertices, or a drawing shifted into a picture would be cut at
    // its old place on the target.
    std::optional<ClipRect> moved = clip;
    if (moved) {
        moved->x += shift.x;
        moved->y += shift.y;
    }
    backend.SetClip(moved);
    backend.DrawTriangles(texture, batch.vertices, batch.indices);
    ++stats.batches;
    stats.triangles += batch.TriangleCount();
    batch.Clear();
}

} // namespace Engine
