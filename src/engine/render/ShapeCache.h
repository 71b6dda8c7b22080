#pragma once

#include "engine/math/Color.h"
#include "engine/render/Geometry.h"
#include "engine/render/LayerCache.h"
#include "engine/render/Projector.h"
#include "engine/render/Shape.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {

// The triangles of the shapes each scene drawable drew in a camera's last pass. A drawable that
// draws the same shapes with the same transform again gets them back instead of tessellating
// them anew: most of a board lies still from frame to frame. An entry is known by a hash of
// everything its triangles come from, and is let go once its owner stops drawing it.
class ShapeCache {
public:
    struct Entry {
        std::uint64_t key = 0;
        Geometry geometry;
        LayerCache::Bounds bounds;
        // Set once the geometry has been made for the key.
        bool made = false;
    };

    // Everything the triangles of a shape drawn through the projector with the tint come from.
    static std::uint64_t KeyOf(const Shape& shape, const Projector& projector, Color tint);

    // Starts a pass of the camera (any object that stays put while the camera lives).
    void BeginPass(const void* camera);
    // The entry of the owner's next shape in this pass. When its key is this one, the entry
    // holds the triangles of the last pass; otherwise it is emptied for new ones (made false).
    // The entry stays where it is until the pass ends.
    Entry& Next(const void* owner, std::uint64_t key);
    // Lets go of what the pass did not draw again (nothing outside a camera's pass).
    void EndPass();
    // After the frame's last pass: cameras that drew nothing this frame are forgotten.
    void EndFrame();

    // Shapes given back whole, and made anew, since the start.
    std::uint64_t Reused() const { return reused; }
    std::uint64_t Made() const { return made; }

private:
    struct OwnerShapes {
        std::vector<std::unique_ptr<Entry>> entries;
        std::size_t used = 0;
        std::uint64_t seenInPass = 0;
    };
    struct CameraShapes {
        std::unordered_map<const void*, OwnerShapes> owners;
        std::uint64_t passes = 0;
        bool drawnThisFrame = false;
    };

    std::unordered_map<const void*, CameraShapes> cameras;
    CameraShapes* current = nullptr;
    std::uint64_t reused = 0;
    std::uint64_t made = 0;
};

} // namespace Engine
