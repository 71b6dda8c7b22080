/*
 * Works out the screen rectangle that an object's shapes cover. ScreenBox takes the object's
 * enabled shape renderers, finds a camera for each one's layer, projects the outline points and
 * grows one box around them all.
 */
#include "engine/ui/Decoration.h"

#include "engine/render/SceneCamera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LiveComponents.h"

#include <algorithm>
#include <limits>

namespace Engine::UI {

namespace {

constexpr int DecorationSegmentsPerTurn = 32;

// The first live camera that draws to the screen, not into a texture, and sees the layer; null
// when there is none.
SceneCamera* DecorationCamera(int renderLayer) {
    for (SceneCamera* camera : LiveComponents<SceneCamera>()) {
        if (camera->Camera().targetTexture == nullptr && camera->Sees(renderLayer)) {
            return camera;
        }
    }
    return nullptr;
}

} // namespace

const std::string& Decoration::Name() const { return name.empty() ? GameObject().Name() : name; }

std::optional<Rect> Decoration::ScreenBox() const {
    // The limits start inside out so that the first point sets both corners. Points (10, 20) and
    // (30, 5) end as low (10, 5) and high (30, 20).
    Vector2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    bool seen = false;
    for (ShapeRenderer* renderer : GameObject().GetComponents<ShapeRenderer>()) {
        SceneCamera* camera = renderer->IsActiveAndEnabled() ? DecorationCamera(renderer->renderLayer) : nullptr;
        if (camera == nullptr) {
            continue;
        }
        const Engine::Camera& view = camera->Camera();
        const Matrix4x4 toWorld = renderer->DrawMatrix();
        for (const Shape& shape : renderer->shapes) {
            for (const Vector2 point : shape.Outline(DecorationSegmentsPerTurn)) {
                const Vector3 screen = view.WorldToScreenPoint(toWorld.MultiplyPoint3x4({point.x, point.y, 0.0f}));
                // Points at or behind the camera have no meaningful screen position and would
                // distort the box.
                if (screen.z <= 0.0f) {
                    continue;
                }
                low = {std::min(low.x, screen.x), std::min(low.y, screen.y)};
                high = {std::max(high.x, screen.x), std::max(high.y, screen.y)};
                seen = true;
            }
        }
    }
    // Without a single point the corners are still inside out and form no rectangle.
    if (!seen) {
        return std::nullopt;
    }
    return Rect::FromMinMax(low, high);
}

} // namespace Engine::UI
