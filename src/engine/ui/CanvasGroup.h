#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

// Opacity and interaction for a whole subtree of UI elements. Groups nest: opacities multiply,
// and interactable and blocksRaycasts hold only where every group above allows them, up to and
// including the nearest group that ignores its parents. A disabled group counts as absent.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    // False lets the pointer through to whatever lies below the subtree.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    // The state under this group, given the state above it.
    State Apply(const State& above) const;

    // What every group at and above the object makes of it.
    static State Effective(const Engine::GameObject& object);
};

} // namespace Engine::UI
