#pragma once

#include "engine/core/Handle.h"
#include "brenvik/board/Pawn.h"
#include "engine/scene/Behaviour.h"

namespace Content {

// What shows under a plain pawn's pad once the pad is hidden: the lock stone of a locked pad,
// or the water rings round a creature that wades (the pad goes when a dusk heron lands).
class BeneathLook : public Engine::Behaviour {
public:
    BeneathLook(Brenvik::Pawn* pawn, Engine::GameObject* pad, Engine::GameObject* lockLook, Engine::GameObject* wadeLook)
        : _pawn(pawn), _pad(pad), _lockLook(lockLook), _wadeLook(wadeLook) {}

protected:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();

    Engine::Handle<Brenvik::Pawn> _pawn;
    Engine::Handle<Engine::GameObject> _pad;
    Engine::Handle<Engine::GameObject> _lockLook;
    Engine::Handle<Engine::GameObject> _wadeLook;
};

} // namespace Content
