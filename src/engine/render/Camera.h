#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTexture.h"

#include <memory>
#include <optional>

namespace Engine {

// What a camera sees and where it draws. The camera looks along its local +z with +y up.
// Screen points are pixels of its target, origin bottom-left, y up; the z of a screen point is
// the depth in world units in front of the camera (distance along its view direction).
class Camera {
public:
    bool orthographic = false;
    float fieldOfView = 60.0f;     // vertical, degrees (perspective)
    float orthographicSize = 5.0f; // half the view height in world units (orthographic)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Vector3 position;
    Quaternion rotation;
    Color backgroundColor = Color::Hex(0x314D79);
    bool clearBackground = true;
    float depth = 0.0f; // cameras draw in increasing depth order
    std::shared_ptr<RenderTexture> targetTexture;

    // Sorting layers, first to last, whose drawings seldom change (a board at rest under pieces
    // that move): the renderer keeps their picture and draws it anew only when one of them has
    // changed, so a frame pays for their pixels once instead of every time.
    struct LayerRange {
        int first = 0;
        int last = -1;
        bool Contains(int layer) const { return layer >= first && layer <= last; }
        bool operator==(const LayerRange&) const = default;
    };
    std::optional<LayerRange> keptLayers;

    // The size of the target in pixels; a target texture's size wins.
    void SetPixelSize(int width, int height);
    int PixelWidth() const;
    int PixelHeight() const;

    // Width over height; a value set with SetAspect overrides the target's shape.
    float Aspect() const;
    void SetAspect(float aspect);
    void ResetAspect();

    Vector3 Forward() const { return rotation * Vector3::Forward(); }
    Vector3 Up() const { return rotation * Vector3::Up(); }
    Vector3 Right() const { return rotation * Vector3::Right(); }

    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    // Screen (x, y) and depth z to a world point.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // A world point to screen (x, y) and its depth in front of the camera (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Starts on the near plane and runs into the scene through the screen point.
    Ray ScreenPointToRay(Vector2 screen) const;

private:
    Vector2 ViewHalfExtentsAtDepth(float viewDepth) const;

    int pixelWidth = 1280;
    int pixelHeight = 720;
    float aspectOverride = 0.0f;
};

} // namespace Engine
