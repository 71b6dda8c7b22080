#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"

#include <optional>

namespace Engine {

class Camera;

// Maps a shape's local points to screen pixels of a target: through a camera for the world,
// or straight for pixels on screen (UI and text).
struct Projector {
    Matrix4x4 localToClip;
    float width = 1.0f;
    float height = 1.0f;
    bool perspective = false;

    // Local pixels drawn on a target of the given size, moved by an optional 2D transform.
    static Projector Screen(float width, float height, const Matrix4x4& model = Matrix4x4::Identity());
    // Local points of the x-y plane of model, seen by the camera.
    static Projector World(const Camera& camera, const Matrix4x4& model);

    // Empty when the point lies behind the camera.
    std::optional<Vector2> Project(Vector2 local) const;
};

} // namespace Engine
