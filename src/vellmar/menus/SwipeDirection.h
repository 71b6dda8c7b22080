#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"

namespace Vellmar {

// Tells the player input whether swipes are read along the diagonals.
class SwipeDirection : public Engine::Behaviour {
public:
    static inline Engine::Handle<SwipeDirection> current;

    bool diagonalSwipe = true;
    bool DiagonalSwipe() const { return diagonalSwipe; }

protected:
    void Awake() override { current = this; }
    void OnDestroy() override {
        if (current == this) {
            current.Reset();
        }
    }
};

} // namespace Vellmar
