#pragma once

#include "engine/routines/RoutineHandle.h"
#include "engine/routines/Routines.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Engine {

// A component with an enabled flag, per-frame hooks and routines. The order of calls:
// Awake (see Component) → OnEnable (whenever it becomes enabled and its object active in the
// hierarchy, after Awake) → Start (once, in the first frame's start step after it is enabled;
// a component added during a frame starts in the next frame) → Update and LateUpdate every
// frame while enabled and active → OnDisable (whenever that ends, and before OnDestroy).
// Within each step, behaviours are called in the order they were created.
class Behaviour : public Component {
public:
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, its object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;

    // Runs the routine at once up to its first suspension. Refused (logged, empty handle) when
    // the object is not active in the hierarchy or the component is destroyed. The routine
    // stops when this component is destroyed or its object deactivated; disabling the
    // component alone does not stop it.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

protected:
    Behaviour() = default;

    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}

private:
    friend class Lifecycle;

    bool enabled = true;
    bool enabledInScene = false; // OnEnable called and OnDisable not yet
    bool started = false;
};

} // namespace Engine
