/*
 * Flattens the object tree under a canvas into a list of items, each a graphic with its screen
 * rectangle, scale, group state and clip. Collect starts from the canvas's root frame, and Walk
 * carries the state down, adding parents before their children. RootCanvases picks and orders the
 * canvases to start from; one nested in an enabled canvas is left out, because the walk from above
 * already passes through it.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LiveComponents.h"
#include "engine/ui/RectMask.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace Engine::UI {

namespace {

// What an object inherits from those above it. Walk takes it by value, so changes made for one
// child do not reach its siblings. No clip means unclipped.
struct WalkState {
    RectTransform::Frame frame;
    CanvasGroup::State group;
    std::optional<Rect> clip;
};

// One number for a scale that may differ per axis; signs are dropped, so (2, -1) gives 1.5.
float UnitScale(const RectTransform::Frame& frame) {
    return (std::abs(frame.scale.x) + std::abs(frame.scale.y)) * 0.5f;
}

// The UI parts of one object, found in one pass over its components (the walk runs every
// frame for drawing and again for pointer hits, so each lookup counts).
struct Parts {
    const RectTransform* rect = nullptr;
    const CanvasGroup* group = nullptr;
    const RectMask* mask = nullptr;
    std::vector<Graphic*> graphics;
};

// Keeps the first rect, group and mask but all enabled graphics, in component order. Whether the
// group and mask are enabled is left for the callers to check.
void FindParts(const Engine::GameObject& object, Parts& parts) {
    for (const std::unique_ptr<Component>& component : object.Components()) {
        if (component->IsDestroyed()) {
            continue;
        }
        Component* raw = component.get();
        if (auto* graphic = dynamic_cast<Graphic*>(raw)) {
            if (graphic->Enabled()) {
                parts.graphics.push_back(graphic);
            }
        } else if (auto* rect = dynamic_cast<const RectTransform*>(raw)) {
            parts.rect = parts.rect != nullptr ? parts.rect : rect;
        } else if (auto* group = dynamic_cast<const CanvasGroup*>(raw)) {
            parts.group = parts.group != nullptr ? parts.group : group;
        } else if (auto* mask = dynamic_cast<const RectMask*>(raw)) {
            parts.mask = parts.mask != nullptr ? parts.mask : mask;
        }
    }
}

void AddItems(const std::vector<Graphic*>& graphics, const WalkState& state, std::vector<CanvasItem>& items) {
    for (Graphic* graphic : graphics) {
        CanvasItem item;
        item.graphic = graphic;
        item.rect = state.frame.ScreenRect();
        item.scale = UnitScale(state.frame);
        item.alpha = state.group.alpha;
        item.interactable = state.group.interactable;
        item.blocksRaycasts = state.group.blocksRaycasts;
        item.clip = state.clip;
        items.push_back(item);
    }
}

void ClipTo(const Parts& parts, WalkState& state) {
    if (parts.mask != nullptr && parts.mask->Enabled()) {
        const Rect own = state.frame.ScreenRect();
        // Nested masks can only narrow the clip: 0 to 100 met by 50 to 150 leaves 50 to 100.
        state.clip = state.clip ? Rect::Intersect(*state.clip, own) : own;
    }
}

void Walk(const Engine::GameObject& object, WalkState state, std::vector<CanvasItem>& items) {
    // The object's own flag is enough, since an inactive parent has already stopped the walk above
    // it.
    if (!object.ActiveSelf() || object.IsDestroyed()) {
        return;
    }
    Parts parts;
    FindParts(object, parts);
    // An object without a rect passes its parent's frame on to its children unchanged.
    if (parts.rect != nullptr) {
        state.frame = parts.rect->Place(state.frame);
    }
    if (parts.group != nullptr && parts.group->Enabled()) {
        state.group = parts.group->Apply(state.group);
    }
    // Added before ClipTo, so a mask clips the object's children but not its own graphics.
    AddItems(parts.graphics, state, items);
    ClipTo(parts, state);
    for (const Engine::Transform* child : object.Transform().Children()) {
        Walk(child->GameObject(), state, items);
    }
}

} // namespace

Canvas& Canvas::Create(std::string name, Engine::Transform* parent) {
    Engine::GameObject& object = Engine::GameObject::Create(std::move(name), parent);
    RectTransform::Of(object);
    return object.AddComponent<Canvas>();
}

void Canvas::Awake() { RectTransform::Of(GameObject()); }

// Falls back to the screen size when camera mode is set but no camera is assigned.
Vector2 Canvas::PixelSize() const {
    if (renderMode == RenderMode::ScreenSpaceCamera && worldCamera) {
        Engine::Camera& camera = worldCamera->Camera();
        return {static_cast<float>(camera.PixelWidth()), static_cast<float>(camera.PixelHeight())};
    }
    return CanvasSystem::ScreenSize();
}

float Canvas::ScaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    return scaler != nullptr ? scaler->ScaleFor(PixelSize()) : 1.0f;
}

Vector2 Canvas::Size() const { return PixelSize() / ScaleFactor(); }

// Layout happens in canvas units and scale brings it back to pixels: 1920 x 1080 at a factor of 2
// gives a local rect of 960 x 540.
RectTransform::Frame Canvas::RootFrame() const {
    const float scale = ScaleFactor();
    const Vector2 size = PixelSize() / scale;
    RectTransform::Frame frame;
    frame.scale = {scale, scale};
    frame.local = Rect(0.0f, 0.0f, size.x, size.y);
    return frame;
}

// Looks at all ancestors, not just the parent; disabled canvases do not count.
bool Canvas::IsRootCanvas() const {
    for (const Engine::Transform* at = Transform().Parent(); at != nullptr; at = at->Parent()) {
        const Canvas* above = at->GameObject().GetComponent<Canvas>();
        if (above != nullptr && above->Enabled()) {
            return false;
        }
    }
    return true;
}

// Appends without clearing, so one list can gather several canvases.
void Canvas::Collect(std::vector<CanvasItem>& items) const {
    if (!IsActiveAndEnabled()) {
        return;
    }
    // The canvas's own frame is the screen's and its groups are all those above it; its
    // children are walked as any others.
    WalkState state;
    state.frame = RootFrame();
    state.group = CanvasGroup::Effective(GameObject());
    Parts parts;
    // Only the graphics and the mask are used from here. The frame and group state were set above,
    // so the canvas does not go through Walk itself.
    FindParts(GameObject(), parts);
    AddItems(parts.graphics, state, items);
    ClipTo(parts, state);
    for (const Engine::Transform* child : Transform().Children()) {
        Walk(child->GameObject(), state, items);
    }
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> found = LiveComponents<Canvas>();
    std::erase_if(found, [](const Canvas* canvas) { return !canvas->IsRootCanvas(); });
    // Camera canvases come before overlays whatever their order: a camera canvas at 5 precedes an
    // overlay at 0. Within each kind sortingOrder rises, and the stable sort keeps equal ones in
    // the order they were found.
    std::stable_sort(found.begin(), found.end(), [](const Canvas* a, const Canvas* b) {
        const bool aOverlay = a->renderMode == RenderMode::ScreenSpaceOverlay;
        const bool bOverlay = b->renderMode == RenderMode::ScreenSpaceOverlay;
        if (aOverlay != bOverlay) {
            return bOverlay;
        }
        return a->sortingOrder < b->sortingOrder;
    });
    return found;
}

} // namespace Engine::UI
