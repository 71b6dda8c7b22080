#pragma once

#include "engine/scene/Behaviour.h"

namespace Content {

// Keeps its object over the board's finish tile (where the victory is celebrated).
class FollowFinish : public Engine::Behaviour {
public:
    explicit FollowFinish(float height = 0.4f) : _height(height) {}

protected:
    void LateUpdate() override;

private:
    float _height;
};

} // namespace Content
