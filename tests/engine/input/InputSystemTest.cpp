/*
 * Runs an InputSystem attached to a Runtime and records in one shared list when the devices
 * refresh and what a component then sees in its Update. The order of that list proves that the
 * refresh comes first in each frame.
 */
#include "engine/core/FixedStepClock.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::InputDeviceEvent;
using Engine::InputSystem;
using Engine::MouseButton;

// Notes what a component sees of the mouse in its Update.
class Watcher : public Engine::Behaviour {
public:
    // Has to be set before the first frame, as Update uses it without a check.
    std::vector<std::string>* seen = nullptr;

protected:
    void Update() override {
        const auto& left = InputSystem::Current()->Devices().CurrentMouse()->LeftButton();
        seen->push_back(std::string(left.WasPressedThisFrame() ? "pressed" : "-") + (left.IsPressed() ? " held" : ""));
    }
};

TEST(InputSystemFrames, DevicesRefreshBeforeUpdatesOncePerFrame) {
    InputSystem input;
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
    input.AttachTo(runtime);
    std::vector<std::string> seen;
    int refreshes = 0;
    // Keeping the returned value keeps the listener in place for the whole test.
    auto counting = input.Refreshed().AddListener([&] {
        ++refreshes;
        seen.push_back("refreshed");
    });
    Engine::GameObject::Create("watcher").AddComponent<Watcher>().seen = &seen;

    runtime.RunFrame();
    // Queued between frames, the press shows as new in the second frame and only as held in the
    // third.
    input.Devices().Queue(InputDeviceEvent::MouseDown(MouseButton::Left, {1, 1}));
    runtime.RunFrame();
    runtime.RunFrame();
    EXPECT_EQ(refreshes, 3);
    const std::vector<std::string> expected = {"refreshed", "-", "refreshed", "pressed held", "refreshed", "- held"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(InputSystem::Current(), &input);
}

} // namespace
