#pragma once

#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace Engine {

class SdlWindow;

// The drawing back end on SDL_Renderer: triangles through SDL_RenderGeometry, textures
// uploaded from their pixels whenever they change, render textures as SDL target textures.
// Headless renderers draw the frame into a texture of fixed size so it can always be read back.
class SdlRenderer : public RenderBackend {
public:
    // Accelerated when possible (software otherwise) on a visible window.
    static std::unique_ptr<SdlRenderer> ForWindow(SdlWindow& window, bool vsync);
    // Accelerated on a window nobody sees (the offscreen video driver); the frame is a texture.
    static std::unique_ptr<SdlRenderer> ForHiddenWindow(SdlWindow& window, int width, int height);
    // Software drawing into memory; needs no video driver at all.
    static std::unique_ptr<SdlRenderer> ForSurface(int width, int height);

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int OutputWidth() const override;
    int OutputHeight() const override;
    void SetTarget(const std::shared_ptr<RenderTexture>& target) override;
    void Clear(Color color) override;
    void SetClip(const std::optional<ClipRect>& clip) override;
    void DrawTriangles(const std::shared_ptr<Texture>& texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices) override;
    Image ReadPixels() override;
    void Present() override;
    void Flush() override;
    std::string DeviceName() const override;
    bool Supports(Texture::Blending blending) const override;

    SDL_Renderer* Handle() const { return renderer; }
    // Changes vsync where the renderer allows it.
    void SetVsync(bool on);

private:
    struct Size {
        int width = 0;
        int height = 0;
    };
    struct Entry {
        std::weak_ptr<Texture> owner;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        Texture::Blending blending = Texture::Blending::Straight;
    };

    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
    bool MakeFrameTexture(int width, int height);
    SDL_Texture* Native(const std::shared_ptr<Texture>& texture);
    void DropExpired();
    void ApplyBlending(Entry& entry, Texture::Blending blending);
    bool TryPremultiplied();
    int TargetHeight() const;
    // The frame's size in pixels: the headless frame's, or the window's drawable size (larger
    // than the window on a high-density display), whatever render texture is the target now.
    Size OutputSize() const;

    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr; // owned by the software renderer's maker
    SDL_Texture* frame = nullptr;   // headless frame
    SDL_Texture* currentTarget = nullptr;
    int currentTargetHeight = 0;
    mutable Size windowSize{1, 1};
    std::unordered_map<std::uint64_t, Entry> textures;
    std::vector<SDL_Vertex> scratch;
    static constexpr std::size_t QueuedIndicesBeforeRunning = 3 * 16384;
    std::size_t queuedIndices = 0; // since SDL last ran its queue
    bool premultiplied = false; // whether the device composes premultiplied colour
    void (*flushDevice)() = nullptr; // the GL context's glFlush, when SDL draws with GL
};

} // namespace Engine
