#pragma once

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/render/FramePacing.h"
#include "engine/render/GatedBackend.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class Runtime;
class SceneCamera;
class DrawableComponent;

// Draws the live scenes in the frame loop's render step: every enabled camera in order (those
// with a target texture first, then by depth), each drawing the enabled drawables of the
// layers it sees; then the overlay pass in screen pixels (UI, text); then the frame is shown.
// The application makes one and keeps it for as long as the runtime runs. Cameras drawing the
// frame take the frame's size before the frame's updates, so pointer code sees the right aspect.
class RenderSystem {
public:
    RenderSystem(Runtime& runtime, RenderBackend& backend);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    Engine::Renderer& Renderer() { return renderer; }
    RenderBackend& Backend() { return backend; }

    FramePacing pacing;
    // Holds pacing.targetFrameRate in real time by sleeping after each frame; off for headless
    // runs and tests, which go as fast as they can.
    bool holdFrameRate = false;
    // Off (headless runs): frames are built as always but drawn into pixels only when a
    // picture of them is asked for, since nobody sees the others.
    bool rasteriseEveryFrame = true;
    // Tells whether the window is minimised (nothing is drawn then); empty: never.
    std::function<bool()> isMinimised;
    // Tells whether a finger or button is held on the screen (a drag may move anything at any
    // moment, so frames stay smooth); empty: never.
    std::function<bool()> isPointerHeld;
    // The colour of the frame where no camera draws.
    Color emptyColor = Color::Black();

    // Listeners draw in screen pixels (y up) after the cameras, in the order added.
    Event<Engine::Renderer&>& OverlayHook() { return overlayHook; }

    // The render step: skipped on frames the pacing leaves out or while minimised.
    void OnRenderStep();
    // Draws the scenes now, whatever the pacing, without showing the frame.
    void DrawFrame();
    // The last drawn frame's pixels.
    Image ReadFrame();
    // Written as PNG after the next drawn frame (false is logged if it cannot be).
    void RequestScreenshot(std::string path);
    // The requested pictures that could not be written since the last call.
    std::vector<std::string> TakeFailedScreenshots() { return std::exchange(failedScreenshots, {}); }

    int FramesDrawn() const { return framesDrawn; }

    // Whether the frame last rendered ran smooth: the pointer held, something animated frame by
    // frame (a routine's fade or slide, a watched animator's clip that plays once) or asked for
    // below, within the last few frames.
    bool Smooth() const { return smooth; }
    // Frames a second the loop is to hold now (0 or less: no limit).
    int FrameRate() const { return pacing.FrameRate(smooth); }
    // For motion nothing above sees (a piece travelling under its own update): keeps this frame
    // and the next few smooth. Does nothing while no render system lives.
    static void KeepSmooth();
    // Frames that stay smooth after the last sign of motion, so short pauses do not flicker
    // between rates.
    static constexpr std::uint64_t SmoothHoldFrames = 6;

private:
    void DrawScenes(bool rasterise);
    void DrawCamera(SceneCamera& camera, const std::vector<DrawableComponent*>& drawables);
    void WriteScreenshots();
    void Pace();
    void SizeCameras();
    bool SomethingMoves();

    Runtime& runtime;
    RenderBackend& backend;
    GatedBackend gate;
    Engine::Renderer renderer;
    Event<Engine::Renderer&> overlayHook;
    Subscription renderHook;
    Subscription inputHook;
    std::vector<std::string> screenshots;
    std::vector<std::string> failedScreenshots;
    std::uint64_t renderSteps = 0;
    std::chrono::steady_clock::time_point lastFrameEnd = std::chrono::steady_clock::now();
    int framesDrawn = 0;
    bool smooth = false;
    bool smoothAsked = false;
    std::uint64_t smoothUntil = 0;
};

} // namespace Engine
