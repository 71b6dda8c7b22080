#pragma once

#include "engine/core/Handle.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"

namespace Content {

// Keeps the meta-ball camera over what the main camera sees and lays the surface showing its
// picture over the same square of water. The camera only draws once it has a texture to draw
// into, so it never paints over the frame, and only on frames another camera takes the surface
// in: the water's cache camera redraws a few times a second, and the blobs' picture is drawn
// for those frames alone. Placed after the water's own late update (the water is made first),
// so it sees whether the cache redraws this very frame.
class MetaBallView : public Engine::Behaviour {
public:
    MetaBallView(Engine::SceneCamera* camera, Engine::SpriteRenderer* surface) : _camera(camera), _surface(surface) {}

protected:
    void Awake() override { Place(); }
    void LateUpdate() override { Place(); }

private:
    void Place();

    Engine::Handle<Engine::SceneCamera> _camera;
    Engine::Handle<Engine::SpriteRenderer> _surface;
};

} // namespace Content
