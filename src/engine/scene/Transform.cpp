/*
 * Converts between local and world poses by recursing up the parent chain, and keeps the
 * hierarchy's links in step. World setters solve for the local value that gives the requested
 * world value, so just local fields are stored and a moved parent carries its children along.
 * Parent pointers and sibling lists describe the same tree from both ends: SetParent changes them
 * together, and Siblings picks the list that holds this transform, which is the scene's roots when
 * there is no parent.
 */
#include "engine/scene/Transform.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Inverts each axis, with zero standing in for the inverse of a scale that is zero or nearly so,
// which keeps infinities and NaN out of positions: (2, 0, 0.5) becomes (0.5, 0, 2).
Vector3 SafeInverse(Vector3 scale) {
    const auto invert = [](float value) { return std::fabs(value) < 1e-12f ? 0.0f : 1.0f / value; };
    return {invert(scale.x), invert(scale.y), invert(scale.z)};
}

} // namespace

Vector3 Transform::Position() const {
    return parent != nullptr ? parent->TransformPoint(localPosition) : localPosition;
}

// Under a parent with a zero scale axis the local coordinate on that axis becomes 0, so the
// requested world position may not be reached.
void Transform::SetPosition(Vector3 position) {
    localPosition = parent != nullptr ? parent->InverseTransformPoint(position) : position;
}

// Composing down a deep chain gathers rounding error, so each product is normalized to remain a
// unit rotation.
Quaternion Transform::Rotation() const {
    return parent != nullptr ? (parent->Rotation() * localRotation).Normalized() : localRotation;
}

// Solves parent * local = rotation for local, which is why the parent's inverse stands on the
// left; quaternion products do not commute.
void Transform::SetRotation(Quaternion rotation) {
    localRotation = parent != nullptr ? (parent->Rotation().Inverse() * rotation).Normalized() : rotation;
}

Vector3 Transform::LossyScale() const {
    return parent != nullptr ? Vector3::Scale(parent->LossyScale(), localScale) : localScale;
}

// The order of the two calls does not matter: SetPosition depends on the parent chain, not on this
// transform's own rotation.
void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::Forward() const { return Rotation() * Vector3::Forward(); }
Vector3 Transform::Up() const { return Rotation() * Vector3::Up(); }
Vector3 Transform::Right() const { return Rotation() * Vector3::Right(); }

// Scale, then rotation, then translation, then the same in the parent. Unrotated at (10, 0, 0)
// with scale 2, the local point (1, 0, 0) lands on (12, 0, 0).
Vector3 Transform::TransformPoint(Vector3 localPoint) const {
    const Vector3 inParent = localPosition + localRotation * Vector3::Scale(localScale, localPoint);
    return parent != nullptr ? parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, outermost parent first: (12, 0, 0) less the position 10
// is 2, and times the inverse scale 0.5 gives 1 again. A flattened axis yields 0, as its original
// coordinate is lost.
Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    const Vector3 inParent = parent != nullptr ? parent->InverseTransformPoint(worldPoint) : worldPoint;
    return Vector3::Scale(SafeInverse(localScale), localRotation.Inverse() * (inParent - localPosition));
}

Vector3 Transform::TransformDirection(Vector3 localDirection) const { return Rotation() * localDirection; }

Vector3 Transform::InverseTransformDirection(Vector3 worldDirection) const {
    return Rotation().Inverse() * worldDirection;
}

// A Self offset is rotated but not scaled, so its length is in world units whatever the scale.
void Transform::Translate(Vector3 offset, Space space) {
    SetPosition(Position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    if (space == Space::Self) {
        // Multiplying the turn on the right applies it in this transform's own frame, so the
        // parent need not be consulted; the world case below multiplies on the left.
        localRotation = (localRotation * turn).Normalized();
        return;
    }
    SetRotation(turn * Rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // Swings the arm from point to this position: around (1, 0, 0), an object at (3, 0, 0) turned
    // 180 degrees about y ends at (-1, 0, 0).
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    const Vector3 forward = (target - Position()).Normalized();
    // With no direction to face, the present rotation is kept.
    if (forward.SqrMagnitude() == 0.0f) {
        return;
    }
    Vector3 right = Vector3::Cross(worldUp, forward).Normalized();
    if (right.SqrMagnitude() == 0.0f) {
        // Looking along worldUp: any right-angle axis will do.
        right = Vector3::Cross(Vector3::Forward(), forward).Normalized();
        // Reached when forward is also parallel to Vector3::Forward(), so the second cross product
        // vanishes as well.
        if (right.SqrMagnitude() == 0.0f) {
            right = Vector3::Right();
        }
    }
    const Vector3 up = Vector3::Cross(forward, right);
    // The rotation whose columns are right, up, forward.
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    // Each branch divides by a value built from the largest available component, which keeps s
    // well away from zero. With no rotation the trace is 3, s is 4 and q is (0, 0, 0, 1). A half
    // turn about y has diagonal (-1, 1, -1) and trace -1, so the m11 branch gives s = 4 and q =
    // (0, 1, 0, 0).
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    SetRotation(q.Normalized());
}

Transform& Transform::Root() {
    Transform* at = this;
    while (at->parent != nullptr) {
        at = at->parent;
    }
    return *at;
}

// The walk starts at this transform, so it counts as a child of itself; SetParent relies on that
// to refuse itself as a parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at != nullptr; at = at->parent) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Setting the same parent again changes nothing, not even the sibling order.
    if (newParent == parent) {
        return;
    }
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        Log::Error("\"" + owner->Name() + "\" cannot become a child of itself or its descendants");
        return;
    }
    if (newParent != nullptr && newParent->owner->Scene().IsLive() != owner->Scene().IsLive()) {
        Log::Error("\"" + owner->Name() + "\" cannot move between a prototype and a scene");
        return;
    }
    // World values and the active state must be read before the links change, since they are
    // derived from the old parent.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();
    const bool wasActive = owner->ActiveInHierarchy();

    // Siblings() looks at parent, so the entry has to leave the old list before parent is
    // reassigned.
    std::erase(Siblings(), this);
    Scene& targetScene = newParent != nullptr ? newParent->owner->Scene() : owner->Scene();
    if (&targetScene != &owner->Scene()) {
        // Ownership follows the parent; the subtree is not a root any more, so no root entry.
        parent = newParent;
        owner->Scene().MoveSubtreeTo(*owner, targetScene);
    }
    parent = newParent;
    Siblings().push_back(this);

    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        // Divides the old world scale by the new parent's: a world scale of 6 under a parent of 2
        // gives a local scale of 3.
        const Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Vector3::One();
        localScale = Vector3::Scale(scale, SafeInverse(parentScale));
    }
    // The object's own setting is untouched, but a new parent can switch its effective state;
    // Lifecycle hears of it only when that state differs, and after the pose is final.
    if (owner->ActiveInHierarchy() != wasActive) {
        Lifecycle::ActiveChanged(*owner);
    }
}

// Looks in sibling order, so the first of several children with equal names wins, and destroyed
// children still in the list are passed over.
Transform* Transform::Find(std::string_view name) const {
    for (Transform* child : children) {
        if (child->owner->Name() == name && !child->owner->IsDestroyed()) {
            return child;
        }
    }
    return nullptr;
}

// Returns the list itself, not a copy, so callers edit the real order through it.
std::vector<Transform*>& Transform::Siblings() const {
    return parent != nullptr ? parent->children : owner->Scene().roots;
}

std::size_t Transform::SiblingIndex() const {
    const std::vector<Transform*>& siblings = Siblings();
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index counts positions after this transform has been taken out, and is clamped to the end.
// In [A, B, C], moving A to 1 gives [B, A, C], and moving it to 9 gives [B, C, A].
void Transform::SetSiblingIndex(std::size_t index) {
    std::vector<Transform*>& siblings = Siblings();
    std::erase(siblings, this);
    const std::size_t at = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(Siblings().size()); }

} // namespace Engine
