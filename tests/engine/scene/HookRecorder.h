#pragma once

#include "engine/scene/Behaviour.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace EngineTest {

// A behaviour that writes "<id>.<Hook>" into a shared log for every hook it receives, and can
// run extra code in any hook.
class HookRecorder : public Engine::Behaviour {
public:
    HookRecorder(std::vector<std::string>& log, std::string id) : log(log), id(std::move(id)) {}

    std::function<void()> onAwake, onStart, onUpdate, onLateUpdate, onDestroy;

protected:
    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { Record("OnEnable", {}); }
    void Start() override { Record("Start", onStart); }
    void Update() override { Record("Update", onUpdate); }
    void LateUpdate() override { Record("LateUpdate", onLateUpdate); }
    void OnDisable() override { Record("OnDisable", {}); }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }

private:
    void Record(const char* hook, const std::function<void()>& extra) {
        log.push_back(id + "." + hook);
        if (extra) {
            const std::function<void()> call = extra; // the hook may replace itself
            call();
        }
    }

    std::vector<std::string>& log;
    std::string id;
};

} // namespace EngineTest
