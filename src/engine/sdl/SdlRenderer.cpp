#include "engine/sdl/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

SDL_Color ToSdl(Color c) {
    return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

// Colour already multiplied by alpha is added whole: source + destination * (1 - source alpha).
// Half-transparent white stored as 0.5 over black gives 0.5, where straight blending would
// multiply by alpha again and give 0.25.
SDL_BlendMode PremultipliedMode() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode ModeFor(Texture::Blending blending) {
    return blending == Texture::Blending::Premultiplied ? PremultipliedMode() : SDL_BLENDMODE_BLEND;
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* handle, SDL_Surface* memory) : renderer(handle), surface(memory) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    OutputSize();
    premultiplied = TryPremultiplied();
#ifndef __EMSCRIPTEN__
    // A browser hands the page's drawing on as each frame ends: telling it sooner only costs a
    // call into the browser every pass.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string(info.name).rfind("opengl", 0) == 0 &&
        SDL_GL_GetCurrentContext()) {
        flushDevice = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
    }
#endif
}

bool SdlRenderer::TryPremultiplied() {
    // Custom blend modes depend on the device (SDL's software renderer has none): ask once.
    SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!probe) {
        return false;
    }
    const bool supported = SDL_SetTextureBlendMode(probe, PremultipliedMode()) == 0;
    SDL_DestroyTexture(probe);
    return supported;
}

bool SdlRenderer::Supports(Texture::Blending blending) const {
    return blending == Texture::Blending::Straight || premultiplied;
}

void SdlRenderer::ApplyBlending(Entry& entry, Texture::Blending blending) {
    if (entry.blending == blending) {
        return;
    }
    // The entry records the mode only when SDL accepts it, so a refused mode leaves the texture
    // blending as before and is tried again at the next use.
    if (SDL_SetTextureBlendMode(entry.texture, ModeFor(blending)) == 0) {
        entry.blending = blending;
    }
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SdlWindow& window, bool vsync) {
    const Uint32 vsyncFlag = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* handle =
        SDL_CreateRenderer(window.Handle(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsyncFlag);
    if (!handle) {
        Log::Warning(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
        handle = SDL_CreateRenderer(window.Handle(), -1, SDL_RENDERER_SOFTWARE);
    }
    if (!handle) {
        Log::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(handle, nullptr));
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForHiddenWindow(SdlWindow& window, int width, int height) {
    SDL_Renderer* handle = SDL_CreateRenderer(window.Handle(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!handle) {
        Log::Info(std::string("No accelerated offscreen renderer: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> result(new SdlRenderer(handle, nullptr));
    if (!result->MakeFrameTexture(width, height)) {
        return nullptr;
    }
    return result;
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForSurface(int width, int height) {
    SDL_Surface* memory = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!memory) {
        Log::Error(std::string("Cannot make a drawing surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* handle = SDL_CreateSoftwareRenderer(memory);
    if (!handle) {
        Log::Error(std::string("Cannot create a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(memory);
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> result(new SdlRenderer(handle, memory));
    if (!result->MakeFrameTexture(width, height)) {
        return nullptr;
    }
    return result;
}

// Textures go before the renderer that made them, because SDL_DestroyRenderer frees its remaining
// textures and the pointers kept here would then dangle. The surface goes last, as the software
// renderer draws into it.
SdlRenderer::~SdlRenderer() {
    for (auto& [id, entry] : textures) {
        SDL_DestroyTexture(entry.texture);
    }
    if (frame) {
        SDL_DestroyTexture(frame);
    }
    SDL_DestroyRenderer(renderer);
    if (surface) {
        SDL_FreeSurface(surface);
    }
}

bool SdlRenderer::MakeFrameTexture(int width, int height) {
    frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!frame) {
        Log::Error(std::string("Cannot create the frame texture: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_BLEND);
    SetTarget(nullptr);
    return true;
}

SdlRenderer::Size SdlRenderer::OutputSize() const {
    if (frame) {
        Size size;
        SDL_QueryTexture(frame, nullptr, nullptr, &size.width, &size.height);
        return size;
    }
    // While a render texture is the target SDL reports the texture's size, not the window's:
    // the window's drawable size is the one last read with no target set.
    if (!currentTarget) {
        Size live;
        // A failed query or an empty size keeps the last good value, at first 1 by 1, so
        // windowSize stays above zero.
        if (SDL_GetRendererOutputSize(renderer, &live.width, &live.height) == 0 && live.width > 0 && live.height > 0) {
            windowSize = live;
        }
    }
    return windowSize;
}

int SdlRenderer::OutputWidth() const { return OutputSize().width; }

int SdlRenderer::OutputHeight() const { return OutputSize().height; }

int SdlRenderer::TargetHeight() const { return currentTarget ? currentTargetHeight : OutputHeight(); }

// Null means the screen: the frame when headless, the window otherwise. The target's height is
// kept because the flips of y depend on it. If the texture cannot be made or bound, drawing falls
// back to the renderer's default target.
void SdlRenderer::SetTarget(const std::shared_ptr<RenderTexture>& target) {
    SDL_Texture* native = target ? Native(target) : frame;
    if (native && SDL_SetRenderTarget(renderer, native) == 0) {
        currentTarget = native;
        SDL_QueryTexture(native, nullptr, nullptr, nullptr, &currentTargetHeight);
        return;
    }
    SDL_SetRenderTarget(renderer, nullptr);
    currentTarget = nullptr;
    OutputSize(); // the window may have changed size since it was last read
}

void SdlRenderer::Clear(Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer);
}

void SdlRenderer::SetClip(const std::optional<ClipRect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const int height = TargetHeight();
    // Edges are rounded outwards so partly covered pixels stay inside. On a target 100 high, y
    // 10.5 with height 20 gives bottom 10 and top 31, so SDL's rectangle starts at 69 and is 21
    // high. A negative difference is clamped to zero.
    const int left = static_cast<int>(std::floor(clip->x));
    const int bottom = static_cast<int>(std::floor(clip->y));
    const int right = static_cast<int>(std::ceil(clip->x + clip->width));
    const int top = static_cast<int>(std::ceil(clip->y + clip->height));
    const SDL_Rect rect{left, height - top, std::max(right - left, 0), std::max(top - bottom, 0)};
    SDL_RenderSetClipRect(renderer, &rect);
}

// Returns the SDL texture for an engine texture, making or refreshing its cache entry on the way.
// Null means creation failed, with the entry erased so the next use tries again. A render target's
// version is ignored, since its content comes from drawing and not from uploaded pixels.
SDL_Texture* SdlRenderer::Native(const std::shared_ptr<Texture>& texture) {
    Entry& entry = textures[texture->Id()];
    const bool stale = !entry.texture || (!texture->IsRenderTarget() && entry.version != texture->Version());
    if (!stale) {
        ApplyBlending(entry, texture->blending);
        return entry.texture;
    }
    int width = 0;
    int height = 0;
    if (entry.texture) {
        SDL_QueryTexture(entry.texture, nullptr, nullptr, &width, &height);
    }
    // An SDL texture cannot be resized, so a changed size needs a new one; with the same size the
    // pixels go into the existing texture.
    if (entry.texture && (width != texture->Width() || height != texture->Height())) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (!entry.texture) {
        // Only a texture made with target access can be drawn into. The sides are at least 1
        // because SDL rejects a texture of zero width or height.
        const int access = texture->IsRenderTarget() ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
        entry.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, access, std::max(texture->Width(), 1),
                                          std::max(texture->Height(), 1));
        if (!entry.texture) {
            Log::Error(std::string("Cannot create a texture: ") + SDL_GetError());
            textures.erase(texture->Id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        entry.blending = Texture::Blending::Straight;
        // Held weakly, so the cache does not keep the texture alive and DropExpired can tell when
        // the last owner has let go.
        entry.owner = texture;
    }
    SDL_SetTextureScaleMode(entry.texture, texture->smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (!texture->IsRenderTarget() && !texture->Pixels().Empty()) {
        SDL_UpdateTexture(entry.texture, nullptr, texture->Pixels().Pixels().data(), texture->Width() * 4);
    }
    entry.version = texture->Version();
    ApplyBlending(entry, texture->blending);
    return entry.texture;
}

void SdlRenderer::DrawTriangles(const std::shared_ptr<Texture>& texture, const std::vector<Vertex>& vertices,
                                const std::vector<int>& indices) {
    SDL_Texture* native = nullptr;
    if (texture) {
        native = Native(texture);
        if (!native || native == currentTarget) {
            return; // a texture cannot be drawn into itself
        }
    }
    const float height = static_cast<float>(TargetHeight());
    scratch.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        scratch[i] = {{v.position.x, height - v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
    }
    // SDL queues a copy of every indexed vertex until it runs the queue, and keeps the queue's
    // largest size for good: run in pieces, a frame that redraws a kept picture would
    // otherwise hold its whole geometry twice more for the rest of the game.
    for (std::size_t first = 0; first < indices.size(); first += QueuedIndicesBeforeRunning) {
        const std::size_t count = std::min(QueuedIndicesBeforeRunning, indices.size() - first);
        if (SDL_RenderGeometry(renderer, native, scratch.data(), static_cast<int>(scratch.size()), indices.data() + first,
                               static_cast<int>(count)) != 0) {
            Log::Warning(std::string("Drawing failed: ") + SDL_GetError());
            return;
        }
        queuedIndices += count;
        if (queuedIndices >= QueuedIndicesBeforeRunning) {
            Flush();
        }
    }
}

// Reads whatever target is bound now, so a caller who wants the frame has to leave any render
// texture first. A failed read is logged, and the image is returned at full size all the same.
Image SdlRenderer::ReadPixels() {
    int width = 0;
    int height = 0;
    if (currentTarget) {
        SDL_QueryTexture(currentTarget, nullptr, nullptr, &width, &height);
    } else {
        SDL_GetRendererOutputSize(renderer, &width, &height);
    }
    Image image(width, height);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Pixels().data(), width * 4) != 0) {
        Log::Error(std::string("Cannot read the frame back: ") + SDL_GetError());
    }
    return image;
}

void SdlRenderer::Flush() {
    SDL_RenderFlush(renderer);
    queuedIndices = 0;
    // SDL hands its commands to GL, but a software GL driver starts drawing them only when told
    // to or at the end of the frame: told now, its threads draw this part while we build the
    // next, and it holds the triangles of one part at a time instead of a whole frame's.
    if (flushDevice) {
        flushDevice();
    }
}

void SdlRenderer::Present() {
    queuedIndices = 0;
    if (frame) {
        // Nobody looks at a headless frame, so it is not presented and stays readable; but
        // SDL empties its queue of draw commands only on presenting, so it is emptied here,
        // or it would grow with every frame.
        SDL_RenderFlush(renderer);
        DropExpired();
        return;
    }
    SDL_RenderPresent(renderer);
    DropExpired();
}

void SdlRenderer::DropExpired() {
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.owner.expired()) {
            // A bound target is released first, so currentTarget does not point at a destroyed
            // texture. SetTarget with null touches no cache entry, so the iterator stays valid.
            if (it->second.texture == currentTarget) {
                SetTarget(nullptr);
            }
            SDL_DestroyTexture(it->second.texture);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

std::string SdlRenderer::DeviceName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) {
        return "unknown";
    }
    const std::string name = info.name;
    // Searching backwards from position 0 tests for a prefix, so "opengl" and "opengles2" both
    // pass. Other back ends, or a missing GL context, leave just SDL's name.
    if (name.rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) {
        return name;
    }
    // The chip's own name (what device checks look for), from the renderer's GL context.
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int glRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* chip = getString ? getString(glRenderer) : nullptr;
    return chip ? name + " " + reinterpret_cast<const char*>(chip) : name;
}

void SdlRenderer::SetVsync(bool on) { SDL_RenderSetVSync(renderer, on ? 1 : 0); }

} // namespace Engine
