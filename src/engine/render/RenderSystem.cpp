/*
 * Runs the render step of the frame loop: it decides whether the frame is smooth and whether to
 * draw it, draws the live cameras and the overlay, writes requested screenshots, presents, and
 * sleeps off spare time. The input hook separately gives cameras without a target the frame's
 * size. The renderer draws through the gate, which follows the rasterise choice for the length of
 * one DrawScenes call, while sizes and read-back go straight to the backend. Components are
 * gathered afresh at each use, so no pointer to one is held between frames.
 */
#include "engine/render/RenderSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/DrawableComponent.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <thread>

namespace Engine {

namespace {

// The system KeepSmooth reaches. The last one constructed takes the place, and a destructor
// empties it only if it still points to that same system.
RenderSystem* current = nullptr;

template <class T>
std::vector<T*> LiveComponents(Runtime& runtime) {
    std::vector<T*> found;
    for (Scene* scene : {&runtime.Scenes().ActiveScene(), &runtime.Scenes().KeptScene()}) {
        for (GameObject* root : scene->RootObjects()) {
            for (T* component : root->GetComponentsInChildren<T>()) {
                if (component->IsActiveAndEnabled()) {
                    found.push_back(component);
                }
            }
        }
    }
    return found;
}

} // namespace

RenderSystem::RenderSystem(Runtime& owner, RenderBackend& device)
    : runtime(owner), backend(device), gate(device), renderer(gate),
      renderHook(owner.RenderHook().AddListener([this] { OnRenderStep(); })),
      inputHook(owner.InputHook().AddListener([this] { SizeCameras(); })) {
    current = this;
}

void RenderSystem::KeepSmooth() {
    if (current) {
        current->smoothAsked = true;
    }
}

bool RenderSystem::SomethingMoves() {
    if (smoothAsked || (isPointerHeld && isPointerHeld())) {
        return true;
    }
    if (runtime.Routines().FrameByFrameCount() > 0) {
        return true;
    }
    const std::vector<Animator*> animators = LiveComponents<Animator>(runtime);
    return std::any_of(animators.begin(), animators.end(),
                       [](const Animator* a) { return a->smoothWhilePlaying && a->IsPlayingOnce(); });
}

void RenderSystem::SizeCameras() {
    for (SceneCamera* camera : LiveComponents<SceneCamera>(runtime)) {
        Camera& view = camera->Camera();
        if (!view.targetTexture) {
            view.SetPixelSize(backend.OutputWidth(), backend.OutputHeight());
        }
    }
}

RenderSystem::~RenderSystem() {
    if (current == this) {
        current = nullptr;
    }
}

void RenderSystem::OnRenderStep() {
    const std::uint64_t step = renderSteps++;
    if (SomethingMoves()) {
        // Covers this step and the six after it: motion last seen at step 10 gives 17, so steps 10
        // to 16 pass the test below.
        smoothUntil = step + 1 + SmoothHoldFrames;
    }
    // Cleared only after SomethingMoves has read it, so a request made while this frame is drawn
    // counts for the next step.
    smoothAsked = false;
    smooth = step < smoothUntil;
    const bool minimised = isMinimised && isMinimised();
    // A frame someone asked a picture of is drawn whatever the pacing skips.
    const bool wanted = !screenshots.empty() && !minimised;
    if (wanted || pacing.ShouldRender(step, minimised, smooth)) {
        DrawScenes(rasteriseEveryFrame || wanted);
        // Comes before Present, because a back buffer need not keep its pixels once it has been
        // shown.
        WriteScreenshots();
        renderer.Present();
    }
    Pace();
}

void RenderSystem::Pace() {
    using Clock = std::chrono::steady_clock;
    if (holdFrameRate) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - lastFrameEnd).count();
        const double wait = pacing.SecondsToWait(elapsed, smooth);
        if (wait > 0.0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
    }
    // Taken after the sleep, so the next elapsed time covers the work since then and not this
    // wait.
    lastFrameEnd = Clock::now();
}

void RenderSystem::DrawFrame() { DrawScenes(true); }

void RenderSystem::DrawScenes(bool rasterise) {
    gate.open = rasterise;
    renderer.SetRasterising(rasterise);
    std::vector<SceneCamera*> cameras = LiveComponents<SceneCamera>(runtime);
    // Targets come first so that a texture is filled before a frame camera shows it. Equal depths
    // keep the gathering order, active scene before kept scene.
    std::stable_sort(cameras.begin(), cameras.end(), [](SceneCamera* a, SceneCamera* b) {
        const bool aTarget = a->Camera().targetTexture != nullptr;
        const bool bTarget = b->Camera().targetTexture != nullptr;
        if (aTarget != bTarget) {
            return aTarget;
        }
        return a->Camera().depth < b->Camera().depth;
    });
    const std::vector<DrawableComponent*> drawables = LiveComponents<DrawableComponent>(runtime);
    const bool framed = std::any_of(cameras.begin(), cameras.end(), [](SceneCamera* c) {
        return c->Camera().targetTexture == nullptr && c->Camera().clearBackground;
    });
    // With no camera clearing the frame, pixels of an earlier one would stay visible where nothing
    // is drawn.
    if (!framed) {
        gate.SetTarget(nullptr);
        gate.Clear(emptyColor);
    }
    for (SceneCamera* camera : cameras) {
        DrawCamera(*camera, drawables);
    }
    renderer.BeginScreen();
    overlayHook.Invoke(renderer);
    renderer.End();
    renderer.EndFrame();
    // Undoes a call that did not rasterise, so drawing done through the renderer outside this
    // function is not dropped.
    gate.open = true;
    renderer.SetRasterising(true);
    ++framesDrawn;
}

void RenderSystem::DrawCamera(SceneCamera& sceneCamera, const std::vector<DrawableComponent*>& drawables) {
    Camera& camera = sceneCamera.Camera();
    renderer.BeginCamera(camera);
    for (DrawableComponent* drawable : drawables) {
        if (sceneCamera.Sees(drawable->renderLayer)) {
            renderer.SetOwner(drawable);
            drawable->Draw(renderer, drawable->DrawMatrix());
        }
    }
    // Otherwise the overlay's drawings would be recorded as the last drawable's.
    renderer.SetOwner(nullptr);
    renderer.End();
}

Image RenderSystem::ReadFrame() {
    backend.SetTarget(nullptr);
    return backend.ReadPixels();
}

void RenderSystem::RequestScreenshot(std::string path) { screenshots.push_back(std::move(path)); }

void RenderSystem::WriteScreenshots() {
    if (screenshots.empty()) {
        return;
    }
    const Image frame = ReadFrame();
    for (const std::string& path : screenshots) {
        if (frame.WritePng(path)) {
            Log::Info("Screenshot written to " + path);
        } else {
            failedScreenshots.push_back(path);
        }
    }
    screenshots.clear();
}

} // namespace Engine
