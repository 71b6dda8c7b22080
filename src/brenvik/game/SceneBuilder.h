#pragma once

#include "engine/scene/Behaviour.h"

#include <vector>

namespace Engine {
class Template;
}

namespace Brenvik {

// Places the pond's decoration under its own object.
class SceneBuilder : public Engine::Behaviour {
public:
    // One instance of each template, in order, with the template's own local pose under this
    // object.
    void BuildScene(const std::vector<const Engine::Template*>& objects);
};

} // namespace Brenvik
