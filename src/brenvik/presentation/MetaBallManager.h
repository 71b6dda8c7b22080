#pragma once

#include "engine/core/Handle.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Behaviour.h"

#include <memory>

namespace Engine {
class SceneCamera;
class SpriteRenderer;
}

// Joins the meta-ball camera to the surface that shows what it draws, through a square render
// texture made here.
class MetaBallManager : public Engine::Behaviour {
public:
    // Soft radial blobs, scaled up smoothly over the view: more pixels would not show.
    static constexpr int textureSize = 256;

    MetaBallManager(Engine::SceneCamera* camera, Engine::SpriteRenderer* renderer);

    const std::shared_ptr<Engine::RenderTexture>& Texture() const { return _texture; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Engine::Handle<Engine::SceneCamera> _camera;
    Engine::Handle<Engine::SpriteRenderer> _renderer;
    std::shared_ptr<Engine::RenderTexture> _texture;
};
