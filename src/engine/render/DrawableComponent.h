#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/render/DrawSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

// Something a camera draws each frame: shapes, sprites, particles, world-space text. Drawn in
// the object's local x-y plane; with lieFlat, in its x-z plane instead (local +y becomes +z),
// for things lying on the water seen from above.
class DrawableComponent : public Behaviour {
public:
    DrawSettings settings;
    int renderLayer = 0;
    bool lieFlat = false;

    virtual void Draw(Renderer& renderer, const Matrix4x4& localToWorld) = 0;

    // The object's local-to-world matrix, composed through its parents (skew included).
    static Matrix4x4 LocalToWorld(const Engine::Transform& transform);
    // What Draw receives: LocalToWorld, turned into the x-z plane when lieFlat.
    Matrix4x4 DrawMatrix() const;
};

} // namespace Engine
