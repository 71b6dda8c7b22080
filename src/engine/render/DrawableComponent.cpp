/*
 * Composes an object's matrix by recursion up its parents, each parent multiplied on the left.
 * DrawMatrix puts the lieFlat turn on the right, so it acts on the drawing before the object's own
 * transform.
 */
#include "engine/render/DrawableComponent.h"

#include "engine/scene/Transform.h"

namespace Engine {

Matrix4x4 DrawableComponent::LocalToWorld(const Engine::Transform& transform) {
    const Matrix4x4 local = Matrix4x4::TRS(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
    if (!transform.Parent()) {
        return local;
    }
    return LocalToWorld(*transform.Parent()) * local;
}

Matrix4x4 DrawableComponent::DrawMatrix() const {
    const Matrix4x4 world = LocalToWorld(Transform());
    if (!lieFlat) {
        return world;
    }
    return world * Matrix4x4::Rotate(Quaternion::Euler(90.0f, 0.0f, 0.0f));
}

} // namespace Engine
