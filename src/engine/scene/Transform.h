#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Scene;

// The pose of a scene object and its place in the hierarchy. Every object has exactly one;
// it is part of the object, not a component. World values are computed from the chain of
// parents on each call (parent scale applies to child positions; rotation and scale compose
// as position = parent.TransformPoint(localPosition), rotation = parent.Rotation() * local).
class Transform {
public:
    enum class Space { Self, World };

    explicit Transform(Engine::GameObject& owner) : owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Engine::GameObject& GameObject() const { return *owner; }

    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 position) { localPosition = position; }
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion rotation) { localRotation = rotation; }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 scale) { localScale = scale; }

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    // World scale, ignoring any skew from rotated, non-uniformly scaled parents.
    Vector3 LossyScale() const;
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    // Unit axes of this transform in world space.
    Vector3 Forward() const;
    Vector3 Up() const;
    Vector3 Right() const;

    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    // Rotation only, no scale.
    Vector3 TransformDirection(Vector3 localDirection) const;
    Vector3 InverseTransformDirection(Vector3 worldDirection) const;

    void Translate(Vector3 offset, Space space = Space::Self);
    // Turns by degrees about axis; the axis is read in this transform's frame (Self) or in
    // world space (World).
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    // Orbits point about the world axis, turning the orientation by the same amount.
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    // Turns so Forward() points at target and Up() lies towards worldUp.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::Up());

    Transform* Parent() const { return parent; }
    Transform& Root();
    // Keeps the world pose (worldPositionStays) or the local values. A null parent makes the
    // object a root of its scene. Parenting under a descendant of itself is refused (logged).
    // The object is placed last among its new siblings, and moves into its parent's scene.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& ancestor) const;

    std::size_t ChildCount() const { return children.size(); }
    Transform& GetChild(std::size_t index) const { return *children.at(index); }
    const std::vector<Transform*>& Children() const { return children; }
    // First direct child with that name, or null.
    Transform* Find(std::string_view name) const;

    // Position among the parent's children (among the scene's roots for a root).
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    friend class Engine::GameObject;
    friend class Engine::Scene;
    friend class Lifecycle;

    std::vector<Transform*>& Siblings() const;

    Engine::GameObject* owner;
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();
    Transform* parent = nullptr;
    std::vector<Transform*> children;
};

} // namespace Engine
