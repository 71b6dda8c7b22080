/*
 * Each frame moves the object in x and z to its view point, keeping its own height.
 */
#include "content/look/ViewAnchor.h"

#include "content/look/PondView.h"
#include "engine/scene/GameObject.h"

namespace Content {

void ViewAnchor::Place() {
    const Engine::Vector3 at = PondView::Current().At(_u, _v) + _offset;
    Engine::Transform& t = Transform();
    t.SetPosition({at.x, t.Position().y, at.z});
}

} // namespace Content
