#pragma once

#include "engine/render/Image.h"

#include <cstdint>
#include <memory>

namespace Engine {

// A picture the renderer can sample. Its pixels live in memory and are uploaded by the back
// end whenever the version changes, so procedural pictures are simply written and drawn.
class Texture {
public:
    explicit Texture(Image image);
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Create(Image image) { return std::make_shared<Texture>(std::move(image)); }

    int Width() const { return width; }
    int Height() const { return height; }
    std::uint64_t Id() const { return id; }
    std::uint64_t Version() const { return version; }
    const Image& Pixels() const { return image; }
    virtual bool IsRenderTarget() const { return false; }

    // Replaces the pixels (the size may change).
    void SetPixels(Image pixels);
    // Changes pixels in place (same size); the next draw uploads them.
    Image& EditPixels() {
        ++version;
        return image;
    }

    bool smooth = true;

    // How the picture's pixels combine with what is under them.
    enum class Blending {
        Straight,      // colour and coverage apart (every picture the game makes)
        Premultiplied, // colour already times coverage (a picture drawn into a cleared render texture)
    };
    Blending blending = Blending::Straight;

protected:
    Texture(int width, int height);

private:
    static std::uint64_t NextId();

    Image image;
    int width = 0;
    int height = 0;
    std::uint64_t id = 0;
    std::uint64_t version = 1;
};

} // namespace Engine
