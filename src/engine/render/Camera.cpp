/*
 * Converts between world space, view space and target pixels for perspective and orthographic
 * cameras. Both point conversions scale by the half extents of the view at a depth, which
 * ViewHalfExtentsAtDepth takes from the field of view or the orthographic size, and
 * ScreenPointToRay builds on ScreenToWorldPoint. The pixel size is looked up on each call, so a
 * changed target texture takes effect at once.
 */
#include "engine/render/Camera.h"

#include <cmath>

namespace Engine {

void Camera::SetPixelSize(int width, int height) {
    // At least 1, so Aspect and the pixel conversions do not divide by zero.
    pixelWidth = width > 0 ? width : 1;
    pixelHeight = height > 0 ? height : 1;
}

int Camera::PixelWidth() const { return targetTexture ? targetTexture->Width() : pixelWidth; }
int Camera::PixelHeight() const { return targetTexture ? targetTexture->Height() : pixelHeight; }

float Camera::Aspect() const {
    if (aspectOverride > 0.0f) {
        return aspectOverride;
    }
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

void Camera::SetAspect(float aspect) { aspectOverride = aspect > 0.0f ? aspect : 0.0f; }
void Camera::ResetAspect() { aspectOverride = 0.0f; }

Matrix4x4 Camera::WorldToCameraMatrix() const {
    // The translation acts first, bringing the camera to the origin before its rotation is undone.
    return Matrix4x4::Rotate(rotation.Inverse()) * Matrix4x4::Translate(-position);
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        return Matrix4x4::Orthographic(orthographicSize * Aspect(), orthographicSize, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vector2 Camera::ViewHalfExtentsAtDepth(float viewDepth) const {
    // A 60 degree field of view at depth 10 gives a half height of about 5.77.
    const float halfHeight =
        orthographic ? orthographicSize : viewDepth * std::tan(fieldOfView * 0.5f * 0.017453292f);
    return {halfHeight * Aspect(), halfHeight};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const float ndcX = 2.0f * screen.x / static_cast<float>(PixelWidth()) - 1.0f;
    const float ndcY = 2.0f * screen.y / static_cast<float>(PixelHeight()) - 1.0f;
    const Vector2 half = ViewHalfExtentsAtDepth(screen.z);
    return position + rotation * Vector3{ndcX * half.x, ndcY * half.y, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 view = rotation.Inverse() * (world - position);
    // At zero depth a perspective view has no extent to divide by, so x and y are given as 0.
    if (!orthographic && std::fabs(view.z) < 1e-7f) {
        return {0.0f, 0.0f, view.z};
    }
    const Vector2 half = ViewHalfExtentsAtDepth(orthographic ? 1.0f : view.z);
    const float ndcX = view.x / half.x;
    const float ndcY = view.y / half.y;
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(PixelWidth()),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(PixelHeight()), view.z};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    if (orthographic) {
        return {origin, Forward().Normalized()};
    }
    // Perspective rays fan out from the camera's position, so the near plane point itself gives
    // the direction.
    return {origin, (origin - position).Normalized()};
}

} // namespace Engine
