#pragma once

#include "brenvik/presentation/AnimatorLink.h"

#include <map>
#include <set>
#include <string>

namespace Brenvik {

// Keeps animator parameters as plain values: triggers stay pending until a drawing consumes
// them, damped floats approach their target like a critically damped spring.
class ParameterAnimator : public AnimatorLink {
public:
    void SetTrigger(const std::string& name) override;
    void ResetTrigger(const std::string& name) override;
    void SetBool(const std::string& name, bool value) override;
    void SetFloat(const std::string& name, float value) override;
    void SetFloat(const std::string& name, float value, float dampTime, float deltaTime) override;
    bool GetBool(const std::string& name) const override;
    float GetFloat(const std::string& name) const override;

    bool IsTriggerSet(const std::string& name) const { return _triggers.count(name) != 0; }
    // True once per trigger set: what an animation state machine does when it takes a trigger.
    bool ConsumeTrigger(const std::string& name);
    // How often each trigger has been set so far.
    int TriggerCount(const std::string& name) const;

private:
    std::set<std::string> _triggers;
    std::map<std::string, int> _triggerCounts;
    std::map<std::string, bool> _bools;
    std::map<std::string, float> _floats;
    std::map<std::string, float> _velocities;
};

} // namespace Brenvik
