#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <vector>

namespace Brenvik {

// Gives the sprite on its object one of several looks, so copies of one template differ.
class RandomSpritePicker : public Engine::Behaviour {
public:
    explicit RandomSpritePicker(std::vector<std::shared_ptr<Engine::Texture>> possibleSprites = {})
        : _possibleSprites(std::move(possibleSprites)) {}

protected:
    void Start() override;

private:
    std::vector<std::shared_ptr<Engine::Texture>> _possibleSprites;
};

} // namespace Brenvik
