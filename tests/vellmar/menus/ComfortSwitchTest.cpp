/*
 * Presses a button that sits beside a ComfortSwitch and follows the flip from the shared
 * ComfortSettings::Current() to the saved file and to the on and off marks. The settings run
 * through the same steps from one table. They live in a single shared object, so it is reset
 * before each row and after each test.
 */
#include "../state/StateFixture.h"

#include "engine/core/FixedStepClock.h"
#include "engine/core/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "vellmar/menus/ComfortSwitch.h"
#include "vellmar/state/ComfortSettings.h"

#include <gtest/gtest.h>

namespace {

using Vellmar::ComfortSettings;
using Vellmar::ComfortSwitch;

class ComfortSwitchTest : public TestSupport::StateTest {
protected:
    void TearDown() override {
        // The settings outlive the fixture, so a flag left on here would leak into the next test.
        ComfortSettings::Current() = {};
        StateTest::TearDown();
    }
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
};

TEST_F(ComfortSwitchTest, APressFlipsItsSettingSavesTheFileAndShowsTheMark) {
    const struct {
        ComfortSwitch::Setting setting;
        // A member pointer lets one loop set the flag that belongs to each setting, so a switch
        // tied to the wrong flag fails.
        bool ComfortSettings::*flag;
        const char* name;
    } rows[] = {{ComfortSwitch::Setting::ReducedMotion, &ComfortSettings::reducedMotion, "reduced motion"},
                {ComfortSwitch::Setting::HighContrast, &ComfortSettings::highContrast, "high contrast"},
                {ComfortSwitch::Setting::HideTimer, &ComfortSettings::hideTimer, "hide timer"},
                {ComfortSwitch::Setting::KeepOffline, &ComfortSettings::keepOffline, "offline play"},
                {ComfortSwitch::Setting::ScreenReader, &ComfortSettings::screenReader, "screen reader"}};
    for (const auto& entry : rows) {
        const ComfortSwitch::Setting setting = entry.setting;
        SCOPED_TRACE(entry.name);
        ComfortSettings::Current() = {};
        Engine::GameObject& row = Engine::GameObject::Create("Row");
        auto& button = row.AddComponent<Engine::UI::Button>();
        auto& toggle = row.AddComponent<ComfortSwitch>();
        toggle.setting = setting;
        Engine::GameObject& on = Engine::GameObject::Create("On");
        Engine::GameObject& off = Engine::GameObject::Create("Off");
        toggle.on = &on;
        toggle.off = &off;
        // The marks are assigned before this first frame, so the switch has them when it first
        // shows its state.
        runtime.RunFrame();
        EXPECT_FALSE(on.ActiveSelf());
        EXPECT_TRUE(off.ActiveSelf());

        button.Press();
        runtime.RunFrame();
        const ComfortSettings& now = ComfortSettings::Current();
        ComfortSettings expected;
        expected.*entry.flag = true;
        // Comparing the whole struct, with just one flag set in the expected value, also catches a
        // press that changes a second setting.
        EXPECT_EQ(now, expected) << "only its own setting";
        EXPECT_EQ(ComfortSettings::Load(ComfortSettings::Path()), now);
        EXPECT_TRUE(on.ActiveSelf());
        EXPECT_FALSE(off.ActiveSelf());

        button.Press();
        runtime.RunFor(0.5);
        EXPECT_EQ(ComfortSettings::Load(ComfortSettings::Path()), ComfortSettings{});
        EXPECT_FALSE(on.ActiveSelf());
        Engine::Destroy(row);
        runtime.RunFrame();
    }
}

} // namespace
