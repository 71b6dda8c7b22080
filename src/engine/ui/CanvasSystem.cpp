/*
 * Draws the root canvases one after another and answers how large the screen is. The newest system
 * registers itself in a file-level pointer that the static functions read. Once attached, the
 * overlay hook runs DrawAll, which needs no instance, while Screen asks the back end for its size
 * on each call.
 */
#include "engine/ui/CanvasSystem.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace Engine::UI {

namespace {
CanvasSystem* currentCanvasSystem = nullptr;
}

CanvasSystem::CanvasSystem() {
    if (currentCanvasSystem != nullptr) {
        Log::Warning("A second canvas system replaces the first as the current one");
    }
    currentCanvasSystem = this;
}

CanvasSystem::~CanvasSystem() {
    // A system that was already replaced must not clear its successor's registration.
    if (currentCanvasSystem == this) {
        currentCanvasSystem = nullptr;
    }
}

CanvasSystem* CanvasSystem::Current() { return currentCanvasSystem; }

Vector2 CanvasSystem::ScreenSize() {
    return currentCanvasSystem != nullptr ? currentCanvasSystem->Screen() : Vector2{1280.0f, 720.0f};
}

void CanvasSystem::AttachTo(RenderSystem& renderSystem) {
    backend = &renderSystem.Backend();
    overlay = renderSystem.OverlayHook().AddListener([](Renderer& renderer) { DrawAll(renderer); });
}

void CanvasSystem::SetScreenSize(Vector2 pixels) {
    // Screen prefers the back end, so the given size would be ignored while one is set. The
    // overlay subscription stays.
    backend = nullptr;
    screen = pixels;
}

Vector2 CanvasSystem::Screen() const {
    if (backend != nullptr) {
        return {static_cast<float>(backend->OutputWidth()), static_cast<float>(backend->OutputHeight())};
    }
    return screen;
}

void CanvasSystem::DrawAll(Renderer& renderer) {
    std::vector<CanvasItem> items;
    for (const Canvas* canvas : Canvas::RootCanvases()) {
        items.clear();
        canvas->Collect(items);
        for (const CanvasItem& item : items) {
            // Hidden panels stay in the tree for their fades; drawing them would cost for nothing.
            if (item.alpha > 0.0f) {
                item.graphic->Draw(renderer, item);
            }
        }
        // The ring goes over its own canvas but under canvases drawn later.
        if (const CanvasItem* focused = FocusRing::Find(items)) {
            FocusRing::Draw(renderer, *focused);
        }
    }
}

} // namespace Engine::UI
