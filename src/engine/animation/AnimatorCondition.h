/*
 * Holds one parameter test as plain data, with a static maker for each kind that fills the fields
 * the kind does not use with defaults.
 */
#pragma once

#include <string>

namespace Engine {

// One test a transition makes of the animator's parameters.
struct AnimatorCondition {
    enum class Kind { Trigger, BoolEquals, FloatGreater, FloatLess };

    Kind kind = Kind::Trigger;
    std::string parameter;
    // Read only for BoolEquals; threshold below serves the two float kinds, and a trigger needs
    // neither.
    bool boolValue = true;
    float threshold = 0.0f;

    static AnimatorCondition Triggered(std::string name) { return {Kind::Trigger, std::move(name), true, 0.0f}; }
    static AnimatorCondition BoolIs(std::string name, bool value) {
        return {Kind::BoolEquals, std::move(name), value, 0.0f};
    }
    static AnimatorCondition Greater(std::string name, float value) {
        return {Kind::FloatGreater, std::move(name), true, value};
    }
    static AnimatorCondition Less(std::string name, float value) {
        return {Kind::FloatLess, std::move(name), true, value};
    }
};

} // namespace Engine
