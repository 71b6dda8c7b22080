#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"

namespace Brenvik {

// The static look of one enemy pawn; hidden while the animated enemy stands in for it.
class EnemyModel : public Engine::Behaviour {
public:
    explicit EnemyModel(Engine::GameObject* normalMesh = nullptr) : _normalMesh(normalMesh) {}

    void SetNormalMesh(Engine::GameObject* mesh) { _normalMesh = mesh; }
    // True: the animated enemy stands here, so the static look hides.
    void SetModelActive(bool active);
    bool IsModelActive() const { return _modelActive; }

private:
    Engine::Handle<Engine::GameObject> _normalMesh;
    bool _modelActive = false;
};

} // namespace Brenvik
