/*
 * Keeps the triangles of drawn shapes from one pass to the next, by camera and owner, matched by
 * the order in which the owner draws them. A pass is BeginPass, then Next for each shape, then
 * EndPass; Next works on the camera that BeginPass selected and needs it set. The caller fills an
 * entry that comes back with made false and sets the flag itself. EndFrame drops the cameras that
 * had no pass since the previous EndFrame.
 */
#include "engine/render/ShapeCache.h"

#include "engine/render/LookHash.h"

namespace Engine {

namespace {

void AddPaint(LookHash& hash, const std::optional<Paint>& paint) {
    hash.Add(paint.has_value());
    if (!paint) {
        return;
    }
    hash.Add(paint->kind);
    hash.Add(paint->from);
    hash.Add(paint->to);
    hash.Add(paint->start);
    hash.Add(paint->end);
}

} // namespace

std::uint64_t ShapeCache::KeyOf(const Shape& shape, const Projector& projector, Color tint) {
    LookHash hash;
    hash.Add(projector.localToClip.m);
    hash.Add(projector.width);
    hash.Add(projector.height);
    hash.Add(projector.perspective);
    hash.Add(tint);
    hash.Add(shape.kind);
    // The count goes in ahead of the bytes, so points and colours of different lengths can't run
    // together into the same input.
    hash.Add(shape.points.size());
    hash.AddBytes(shape.points.data(), shape.points.size() * sizeof(Vector2));
    hash.Add(shape.colors.size());
    hash.AddBytes(shape.colors.data(), shape.colors.size() * sizeof(Color));
    hash.Add(shape.centre);
    hash.Add(shape.radii);
    hash.Add(shape.startAngle);
    hash.Add(shape.endAngle);
    hash.Add(shape.size);
    hash.Add(shape.cornerRadius);
    hash.Add(shape.closed);
    AddPaint(hash, shape.fill);
    AddPaint(hash, shape.stroke);
    hash.Add(shape.strokeWidth);
    return hash.Value();
}

void ShapeCache::BeginPass(const void* camera) {
    current = &cameras[camera];
    ++current->passes;
    current->drawnThisFrame = true;
}

ShapeCache::Entry& ShapeCache::Next(const void* owner, std::uint64_t key) {
    OwnerShapes& shapes = current->owners[owner];
    // An owner's first call in a pass starts again at its first entry. Passes count from 1, so a
    // new owner, with seenInPass 0, comes through here too.
    if (shapes.seenInPass != current->passes) {
        shapes.seenInPass = current->passes;
        shapes.used = 0;
    }
    if (shapes.used == shapes.entries.size()) {
        shapes.entries.push_back(std::make_unique<Entry>());
    }
    Entry& entry = *shapes.entries[shapes.used++];
    if (entry.made && entry.key == key) {
        ++reused;
        return entry;
    }
    ++made;
    entry.key = key;
    entry.made = false;
    entry.geometry.Clear();
    return entry;
}

void ShapeCache::EndPass() {
    if (!current) {
        return;
    }
    const std::uint64_t pass = current->passes;
    std::erase_if(current->owners, [pass](const auto& owner) { return owner.second.seenInPass != pass; });
    for (auto& [owner, shapes] : current->owners) {
        // An owner that drew 5 shapes last pass and 3 in this one keeps its first 3 entries.
        shapes.entries.resize(shapes.used);
    }
    current = nullptr;
}

void ShapeCache::EndFrame() {
    std::erase_if(cameras, [](const auto& camera) { return !camera.second.drawnThisFrame; });
    for (auto& [camera, shapes] : cameras) {
        shapes.drawnThisFrame = false;
    }
}

} // namespace Engine
