#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Content {

// Keeps a piece of scenery at a fixed place of the view (a corner, an edge), so the pond's
// dressing frames the board on a wide phone and in a tall window alike.
class ViewAnchor : public Engine::Behaviour {
public:
    // u, v: 0..1 across and up the view; offset in world units from there.
    ViewAnchor(float u, float v, Engine::Vector3 offset = {}) : _u(u), _v(v), _offset(offset) {}

protected:
    void Awake() override { Place(); }
    void LateUpdate() override { Place(); }

private:
    void Place();

    float _u;
    float _v;
    Engine::Vector3 _offset;
};

} // namespace Content
