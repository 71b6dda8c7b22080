/*
 * Creates the render texture in Awake, then makes it both the camera's target and the sprite's
 * main texture; OnDisable undoes these links.
 */
#include "brenvik/presentation/MetaBallManager.h"

#include "engine/render/SceneCamera.h"
#include "engine/render/SpriteRenderer.h"

MetaBallManager::MetaBallManager(Engine::SceneCamera* camera, Engine::SpriteRenderer* renderer)
    : _camera(camera), _renderer(renderer) {}

void MetaBallManager::Awake() {
    _texture = Engine::RenderTexture::Create(textureSize, textureSize);
    if (_camera) {
        _camera->Camera().targetTexture = _texture;
    }
    if (_renderer) {
        _renderer->material->SetMainTexture(_texture);
    }
}

void MetaBallManager::OnDisable() {
    if (_camera) {
        _camera->Camera().targetTexture.reset();
    }
    if (_renderer) {
        _renderer->material->SetMainTexture(nullptr);
    }
    // Drops only this object's share; a pointer copied from Texture() keeps the texture alive.
    _texture.reset();
}
