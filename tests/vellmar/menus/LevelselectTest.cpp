/*
 * Drives the level grid through the running title menu: a test writes a save, boots the menu,
 * opens level select and turns pages with SetButtons, then reads the locks, stars, heading and
 * arrow links. A page holds twelve levels in two rows of six, so a level's place in the save is
 * difficulty * 12 + button. Filling a page takes some frames, which is why Settle comes between
 * SetButtons and the checks.
 */
#include "MenuFixture.h"
#include "engine/platform/TextResources.h"
#include "vellmar/localisation/Translations.h"

namespace MenuTest {
namespace {

using Vellmar::GameManager;
using Vellmar::LevelselectButtons;

// Where each arrow leads from a button: a button index, -1 none, 100 the Starter tab.
struct Targets {
    int up;
    int down;
    int left;
    int right;
};
constexpr int none = -1;
constexpr int tab = 100;

// Looks up the current grid on each call and does not check it, so level select has to exist
// before a test uses this.
LevelselectButtons& Grid() { return *LevelselectButtons::current; }

// Turns a link back into the numbers used in Targets. A link that is neither empty, the Starter
// tab nor one of the grid's buttons gives -2, which no expected table contains, so a stray link
// fails the comparison.
int IndexOf(const Engine::Handle<Engine::UI::Button>& target) {
    if (!target) {
        return none;
    }
    if (target == Grid().btnDifStarter) {
        return tab;
    }
    for (std::size_t i = 0; i < Grid().buttons.size(); ++i) {
        if (Grid().buttons[i] == target) {
            return static_cast<int>(i);
        }
    }
    return -2;
}

// Compares indices and not handles, so a failure prints where the arrow really leads.
void ExpectNavigation(int button, Targets expected) {
    const Engine::UI::Navigation& nav = Grid().buttons[static_cast<std::size_t>(button)]->navigation;
    EXPECT_EQ(nav.mode, Engine::UI::Navigation::Mode::Explicit);
    EXPECT_EQ(IndexOf(nav.selectOnUp), expected.up) << "up from " << button;
    EXPECT_EQ(IndexOf(nav.selectOnDown), expected.down) << "down from " << button;
    EXPECT_EQ(IndexOf(nav.selectOnLeft), expected.left) << "left from " << button;
    EXPECT_EQ(IndexOf(nav.selectOnRight), expected.right) << "right from " << button;
}

class LevelselectTest : public MenuTest {};

TEST_F(LevelselectTest, FreshSlotOpensOnlyTheFirstLevelOfEachDifficulty) {
    WriteSave({.chosen = 0});
    BootToInteractiveMenu();
    Title()->GoToLevelSelect();
    // One grid is refilled for the five difficulties in turn, so a lock or star left over from the
    // page before would be noticed as well.
    for (int d = 0; d < 5; ++d) {
        Grid().SetButtons(d);
        Settle();
        ASSERT_EQ(Grid().difficulty, d);
        EXPECT_EQ(Grid().buttonToSelect, 0);
        EXPECT_TRUE(Grid().buttons[0]->interactable);
        EXPECT_TRUE(Grid().levelTexts[0]->GameObject().ActiveSelf());
        EXPECT_EQ(Grid().levelTexts[0]->text, "1");
        EXPECT_FALSE(Grid().locks[0]->ActiveSelf());
        for (int i = 1; i < 12; ++i) {
            EXPECT_FALSE(Grid().buttons[static_cast<std::size_t>(i)]->interactable) << i;
            EXPECT_TRUE(Grid().locks[static_cast<std::size_t>(i)]->ActiveSelf()) << i;
            EXPECT_FALSE(Grid().levelTexts[static_cast<std::size_t>(i)]->GameObject().ActiveSelf()) << i;
        }
        for (int i = 0; i < 12; ++i) {
            EXPECT_FALSE(Grid().stars1[static_cast<std::size_t>(i)]->ActiveSelf());
        }
    }
    Grid().SetButtons(0);
    Settle();
    // The upper row leads down to the tab, even from the open button 0, because the button below
    // it, 6, is locked.
    for (int i = 0; i < 6; ++i) {
        ExpectNavigation(i, {none, tab, none, none});
    }
    // Locked buttons in the lower row still lead up to the one six places before: 6 goes to 0 and
    // 11 goes to 5.
    for (int i = 6; i < 12; ++i) {
        ExpectNavigation(i, {i - 6, tab, none, none});
    }
}

TEST_F(LevelselectTest, EightOpenLevelsNavigateWithinTheOpenRun) {
    WriteSave({.chosen = 0}, [](Vellmar::SaveSlots& save) {
        std::vector<std::int32_t>& stars = save.slots[0].starsCollected;
        const int won[] = {3, 1, 2, 3, 2, 0, 1};
        for (int i = 0; i < 7; ++i) {
            // Difficulty 2 starts at 2 * 12 = 24, so the seven results fill entries 24 to 30.
            stars[static_cast<std::size_t>(24 + i)] = won[i];
        }
        // Zero stars means open but not won. This is the eighth open level, button 7, and the one
        // the grid is expected to select.
        stars[31] = 0;
    });
    BootToInteractiveMenu();
    Title()->GoToLevelSelect();
    Grid().SetButtons(2);
    Settle();
    ASSERT_EQ(Grid().buttonToSelect, 7);
    // Buttons 0 and 1 lead down to 6 and 7, which are open, while 2 to 5 skip the locked 8 to 11
    // and go to the tab. Rows do not run on into each other: right from 5 is none although 6 is
    // open.
    const std::vector<Targets> expected = {
        {none, 6, none, 1}, {none, 7, 0, 2},    {none, tab, 1, 3}, {none, tab, 2, 4},
        {none, tab, 3, 5},  {none, tab, 4, none}, {0, tab, none, 7}, {1, tab, 6, none},
        {2, tab, none, none}, {3, tab, none, none}, {4, tab, none, none}, {5, tab, none, none},
    };
    for (int i = 0; i < 12; ++i) {
        ExpectNavigation(i, expected[static_cast<std::size_t>(i)]);
    }
    // Only the picture of the level's stars shows; a level open but not won shows none.
    const auto shows = [](int i) {
        const std::size_t at = static_cast<std::size_t>(i);
        return std::array<bool, 3>{Grid().stars1[at]->ActiveSelf(), Grid().stars2[at]->ActiveSelf(), Grid().stars3[at]->ActiveSelf()};
    };
    EXPECT_EQ(shows(4), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(shows(0), (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(shows(5), (std::array<bool, 3>{false, false, false}));
    EXPECT_TRUE(Grid().buttons[5]->interactable);
    EXPECT_EQ(Grid().levelTexts[7]->text, "8");
    EXPECT_EQ(Grid().indicatorDifficulty->text, "Expert");
}

TEST_F(LevelselectTest, TheHeadingNamesTheDifficultyInTheGamesLanguage) {
    Vellmar::Translations::Reset();
    // The heading needs the real translations, so the roots point at the game's data. Roots and
    // language are shared between tests and are put back at the end.
    Engine::TextResources::SetRoots({BRENVIK_DATA_DIR});
    WriteSave({.chosen = 0, .lastLevel = 0});
    BootToInteractiveMenu();
    Vellmar::Translations::SetLanguage(Vellmar::Language::German);
    Title()->GoToLevelSelect();
    Settle();
    EXPECT_EQ(Grid().indicatorDifficulty->text, Vellmar::Translations::GetStringValue("Starter"));
    // Without this line, a lookup that falls back to the key would pass the check above with the
    // English word.
    EXPECT_NE(Grid().indicatorDifficulty->text, "Starter");
    Vellmar::Translations::Reset();
    Engine::TextResources::SetRoots({});
}

TEST_F(LevelselectTest, FirstFillIsSilentAndLoadsNoSceneryThenTabsDo) {
    // Level 40 is on page 40 / 12 = 3, so start-up has already brought in that scenery.
    WriteSave({.chosen = 0, .lastLevel = 40});
    BootToInteractiveMenu();
    const int clicksBefore = Clicks();
    const int loadsBefore = registry->LoadCount(EnvironmentKey(3));
    Title()->GoToLevelSelect(); // one click for the button itself
    Settle();
    EXPECT_EQ(Grid().difficulty, 3);
    EXPECT_EQ(Clicks(), clicksBefore + 1);
    EXPECT_EQ(registry->LoadCount(EnvironmentKey(3)), loadsBefore);
    EXPECT_FALSE(Grid().isSetup);

    // The delay holds the page change open: after 0.25 seconds the old difficulty still stands and
    // no click has sounded, and after 0.75 seconds both have changed.
    registry->SetArtificialDelay(EnvironmentKey(4), 0.5);
    Grid().SetButtons(4);
    Grid().SetButtons(1); // dropped while the first fill runs
    runtime->RunFor(0.25);
    EXPECT_TRUE(Grid().isBusy);
    EXPECT_EQ(Grid().difficulty, 3);
    EXPECT_EQ(Clicks(), clicksBefore + 1);
    runtime->RunFor(0.5);
    EXPECT_FALSE(Grid().isBusy);
    EXPECT_EQ(Grid().difficulty, 4);
    EXPECT_EQ(Grid().indicatorDifficulty->text, "Wizard");
    EXPECT_EQ(Clicks(), clicksBefore + 2);
    // No load for difficulty 1 shows that the second request was dropped and not queued.
    EXPECT_EQ(registry->LoadCount(EnvironmentKey(1)), 0);
    EXPECT_EQ(Grid().indicatorButtons[4]->color, Grid().indicatorColorOn);
    EXPECT_EQ(Grid().indicatorButtons[3]->color, Grid().indicatorColorOff);
}

TEST(DifficultyName, NamesShownAsTheyStand) {
    EXPECT_STREQ(LevelselectButtons::DifficultyName(0), "Starter");
    EXPECT_STREQ(LevelselectButtons::DifficultyName(1), "Junior");
    EXPECT_STREQ(LevelselectButtons::DifficultyName(2), "Expert");
    EXPECT_STREQ(LevelselectButtons::DifficultyName(3), "Master");
    EXPECT_STREQ(LevelselectButtons::DifficultyName(4), "Wizard");
    // An index past the last difficulty gets the last name.
    EXPECT_STREQ(LevelselectButtons::DifficultyName(7), "Wizard");
}

} // namespace
} // namespace MenuTest
