/*
 * Checks the text, role and value that ScreenNarrator::Describe gives for a menu row. The rows are
 * built like those of the menus, as a button with a label and an Off mark, and some get a
 * VolumeSlider or ComfortSwitch that changes how they are described. Translations are loaded and
 * fixed to English for each test, because the expected texts are English.
 */
#include "../state/StateFixture.h"

#include "engine/core/FixedStepClock.h"
#include "engine/core/Runtime.h"
#include "engine/platform/TextResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "vellmar/localisation/Translations.h"
#include "vellmar/menus/ComfortSwitch.h"
#include "vellmar/menus/ScreenNarrator.h"
#include "vellmar/menus/VolumeSlider.h"
#include "vellmar/state/ComfortSettings.h"
#include "vellmar/state/GameManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Vellmar::ScreenNarrator;

class ScreenNarratorTest : public TestSupport::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // The roots are set before Init so that the translation texts can be found when it runs.
        Engine::TextResources::SetRoots({BRENVIK_DATA_DIR});
        Vellmar::Translations::Reset();
        Vellmar::Translations::Init();
        Vellmar::Translations::SetLanguage(Vellmar::Language::English);
    }
    void TearDown() override {
        Vellmar::Translations::Reset();
        Engine::TextResources::SetRoots({});
        StateTest::TearDown();
    }

    // A row as the menus build one: a button with its label under it, and an Off mark.
    Engine::GameObject& Row(const std::string& label, Engine::GameObject** offMark = nullptr) {
        Engine::GameObject& row = Engine::GameObject::Create("Row");
        row.AddComponent<Engine::UI::Button>();
        Engine::GameObject& caption = Engine::GameObject::Create("Label", &row.Transform());
        caption.AddComponent<Engine::UI::Text>().text = label;
        Engine::GameObject& off = Engine::GameObject::Create("Off", &row.Transform());
        off.AddComponent<Engine::UI::Text>().text = "Off";
        // A caller that asks for the mark gets it still active and hands it to its slider or
        // switch. Otherwise it is hidden at once, so a plain button does not show a stray Off.
        if (offMark != nullptr) {
            *offMark = &off;
        } else {
            off.SetActive(false);
        }
        return row;
    }

    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
};

TEST_F(ScreenNarratorTest, AnElementIsItsLabelItsRoleAndItsState) {
    Engine::GameObject* off = nullptr;
    Engine::GameObject& music = Row("Music", &off);
    auto& volume = music.AddComponent<Vellmar::VolumeSlider>();
    volume.off = off;
    // A volume of 0.7 should be read as "70 %" and reported as the value 70.
    Vellmar::GameManager::SetMusicVolume(0.7f);

    Engine::GameObject& motion = Row("Reduced motion", &off);
    auto& toggle = motion.AddComponent<Vellmar::ComfortSwitch>();
    toggle.setting = Vellmar::ComfortSwitch::Setting::ReducedMotion;
    toggle.off = off;

    Engine::GameObject& slot = Row("Stars\n<size=60>37/180</size>");
    runtime.RunFrame();

    struct Case {
        const char* what;
        Engine::GameObject& object;
        ScreenNarrator::Description expected;
    };
    // The value is the percentage for a slider, 0 for a switch that is off, and -1 for a plain
    // button, which has no value to report.
    const Case cases[] = {
        {"a volume row says its share, not its Off mark", music, {"Music, 70 %", "slider", 70}},
        {"a switch says whether it is on", motion, {"Reduced motion, Off", "switch", 0}},
        {"a label's tags and line breaks are not read out", slot, {"Stars 37/180", "button", -1}},
    };
    for (const Case& c : cases) {
        const ScreenNarrator::Description said = ScreenNarrator::Describe(c.object);
        EXPECT_EQ(said.text, c.expected.text) << c.what;
        EXPECT_EQ(said.role, c.expected.role) << c.what;
        EXPECT_EQ(said.value, c.expected.value) << c.what;
    }

    // No frame runs between these two changes and the descriptions, so Describe has to give the
    // new state at once. A volume of zero is read as Off and not as "0 %".
    toggle.Toggle();
    Vellmar::GameManager::SetMusicVolume(0.0f);
    EXPECT_EQ(ScreenNarrator::Describe(motion).text, "Reduced motion, On");
    EXPECT_EQ(ScreenNarrator::Describe(music).text, "Music, Off");
}

} // namespace
