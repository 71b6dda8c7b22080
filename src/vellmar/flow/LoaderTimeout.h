#pragma once

#include "brenvik/presentation/SceneCoverLink.h"
#include "engine/core/Handle.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/Task.h"
#include "engine/scene/Behaviour.h"

namespace Vellmar {

// The watchdog over asset loading: a load that is not done 10 s after it began is reported in
// the banner, and the player is taken back to the title scene under the loading overlay.
class LoaderTimeout : public Engine::Behaviour, public Brenvik::SceneCoverLink::Watchdog {
public:
    static inline Engine::Handle<LoaderTimeout> current;

    static constexpr const char* timeoutKey = "TimeoutLoad";

    // Set while the watchdog runs: neither fired nor stopped.
    Engine::RoutineHandle timeoutRoutine;

    // Restarts the watchdog: a second load started while one is watched is watched from now
    // on, and the first watch cannot fire after its load has long finished.
    void StartTimeout() override;
    void StopTimeout() override;
    bool IsTimeoutRunning() const override { return timeoutRoutine.IsRunning(); }

    Engine::Routine RunTimeOut();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Vellmar
