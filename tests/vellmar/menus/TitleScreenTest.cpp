/*
 * Runs the title menu from a written save file and checks its panels, save slots, switches,
 * languages, scenery loading and the way into a level. BootToMenu stops while the menu still
 * ignores guarded buttons, and BootToInteractiveMenu goes on until they answer, so the choice of
 * boot decides what a test can press. Loading scenery or changing scene sets isBusy, which blocks
 * further navigation. GameManager holds the chosen slot, level and settings for the whole game,
 * and tests that check saving reset it and load the file again.
 */
#include "MenuFixture.h"

#include "vellmar/localisation/Translations.h"

namespace MenuTest {
namespace {

using Vellmar::GameManager;
using Vellmar::TitleScreen;

// Builds a filled slot with the given total, giving three stars to each level from the first on:
// 37 makes twelve levels of 3 and a thirteenth of 1, and 180 needs sixty full levels. Stars beyond
// what the levels can hold are dropped. The whole play time goes into the first level's entry.
Vellmar::LevelData Slot(int stars, int seconds) {
    Vellmar::LevelData slot = GameManager::CreateNewSaveSlot();
    slot.isEmpty = false;
    for (std::size_t i = 0; i < slot.starsCollected.size() && stars > 0; ++i) {
        const int here = std::min(stars, 3);
        slot.starsCollected[i] = here;
        stars -= here;
    }
    slot.timePlayed[0] = seconds;
    return slot;
}

TEST(SlotDescription, ReadsStarsLevelsAndTimeInSizeSixty) {
    Vellmar::Translations::Reset();
    Engine::TextResources::SetRoots({BRENVIK_DATA_DIR});
    Vellmar::Translations::Init();
    Vellmar::Translations::SetLanguage(Vellmar::Language::German);
    Vellmar::LevelData slot = Slot(37, 3000);
    // The times of the levels are added up: 3000 + 725 = 3725 seconds, which is 62 minutes and 5
    // seconds.
    slot.timePlayed[5] = 725;
    slot.starsCollected[40] = -1; // locked levels count nothing
    EXPECT_EQ(TitleScreen::SlotDescription(slot, 12),
              "Sterne\n<size=60>37/180</size>\n\nGespielte Level\n<size=60>12</size>\n\nSpielzeit\n<size=60>62:05</size>");
    // The empty flag decides alone, even though the stars and times are still in the slot.
    slot.isEmpty = true;
    EXPECT_EQ(TitleScreen::SlotDescription(slot, 12), "<size=60>Leer</size>");
    Vellmar::Translations::Reset();
    Engine::TextResources::SetRoots({});
}

TEST(SlotDescription, TimeHasTwoDigitsAndUnboundedMinutes) {
    const struct {
        int seconds;
        // Minutes are padded to two digits but never folded into hours, so 7500 seconds reads
        // 125:00.
        const char* shown;
    } cases[] = {{0, "00:00"}, {5, "00:05"}, {59, "00:59"}, {60, "01:00"}, {600, "10:00"}, {3725, "62:05"}, {7500, "125:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(TitleScreen::TimeText(c.seconds), c.shown) << c.seconds;
    }
}

TEST_F(MenuTest, StartUpWithAChosenSlotLoadsTheLastPlayedDifficulty) {
    // Level 30 belongs to difficulty 30 / 12 = 2.
    WriteSave({.chosen = 1, .lastLevel = 30});
    BootToMenu();
    EXPECT_TRUE(Engine::GameObject::Find(EnvironmentKey(2)) != nullptr);
    // The menu goes straight to the saved difficulty and does not load Starter on the way.
    EXPECT_EQ(registry->LoadCount(EnvironmentKey(0)), 0);
    EXPECT_EQ(Title()->curDiff, 2);
    EXPECT_TRUE(Shown("ContinueMobile"));
    EXPECT_TRUE(Shown("ContinueStandalone"));
    EXPECT_FALSE(Shown("PlayMobile"));
    EXPECT_FALSE(Shown("PlayStandalone"));
    EXPECT_FALSE(Title()->indicatorsIsSelected[0]->ActiveSelf());
    EXPECT_TRUE(Title()->indicatorsIsSelected[1]->ActiveSelf());
    EXPECT_FALSE(Shown("MenuStandalone"));
    EXPECT_TRUE(Shown("Footer0"));
    EXPECT_EQ(Title()->languageTxt->text, "English");
    // The overlay is still covering the screen right after the boot, so its going away has to be
    // waited for.
    EXPECT_TRUE(RunUntil([] { return FlowTest::OverlayDown(); }, 2.0));
    EXPECT_TRUE(Title()->loadGameButtons[0]->interactable);
}

TEST_F(MenuTest, StartUpWithoutASlotLoadsStarterAndShowsPlay) {
    WriteSave({});
    BootToMenu();
    EXPECT_TRUE(Engine::GameObject::Find(EnvironmentKey(0)) != nullptr);
    EXPECT_TRUE(Engine::GameObject::Find(backgroundKey) != nullptr);
    EXPECT_TRUE(Shown("PlayMobile"));
    EXPECT_FALSE(Shown("ContinueMobile"));
    for (const auto& marker : Title()->indicatorsIsSelected) {
        EXPECT_FALSE(marker->ActiveSelf());
    }
    // Nothing saved yet: the saved games stay shut.
    EXPECT_FALSE(Title()->loadGameButtons[0]->interactable);
}

TEST_F(MenuTest, NarrowScreenWidensTheTitleCamera) {
    // A 4:3 screen counts as narrow. The size is set before the boot because the camera is checked
    // as soon as the menu is up.
    screenWidth = 1024;
    screenHeight = 768;
    WriteSave({});
    BootToMenu();
    EXPECT_FLOAT_EQ(Title()->mainCam->Camera().fieldOfView, TitleScreen::narrowFieldOfView);
}

TEST_F(MenuTest, GuardedButtonsWaitForTheFirstSecond) {
    // BootToMenu is used on purpose here: the guard must still be running when the first buttons
    // are pressed.
    WriteSave({.chosen = 0, .lastLevel = 0});
    BootToMenu();
    TitleScreen& title = *Title();
    ASSERT_FALSE(title.canInteract);
    title.GoToSaveslots();
    title.GoToLevelSelect();
    title.GoToLevel(3);
    EXPECT_EQ(title.ShownPanel(), TitleScreen::Panel::Menu);
    // A level of -1 means none was picked, so GoToLevel had no effect.
    EXPECT_EQ(GameManager::level, -1);

    // Settings, web pages and slot deletion answer at once.
    title.GoToSettings();
    EXPECT_EQ(title.ShownPanel(), TitleScreen::Panel::Settings);
    EXPECT_TRUE(PanelShown(title.settingsGroup));
    EXPECT_FALSE(PanelShown(title.menuGroup));
    // Going back to the menu is guarded too, so settings opened this early stay open until the
    // first second is over.
    title.GoToMenu();
    EXPECT_EQ(title.ShownPanel(), TitleScreen::Panel::Settings);
    title.ShowPrivacyPolicy();
    EXPECT_TRUE(Vellmar::WebView::current->IsOpen());
    Vellmar::WebView::current->Close();
    title.AskToDeleteSaveslot(0);
    EXPECT_TRUE(title.popupsAreYouSure[0]->ActiveSelf());
    title.CancelDeleteSaveslot();

    // No frames run during the presses above, so the two waits of 0.9 and 0.15 seconds fall on
    // either side of the one second limit.
    runtime->RunFor(0.9);
    EXPECT_FALSE(title.canInteract);
    runtime->RunFor(0.15);
    ASSERT_TRUE(title.canInteract);
    title.GoToMenu();
    EXPECT_EQ(title.ShownPanel(), TitleScreen::Panel::Menu);
    EXPECT_TRUE(PanelShown(title.menuGroup));
    EXPECT_FALSE(PanelShown(title.settingsGroup));
}

TEST_F(MenuTest, SlotWithAllStarsSparklesEvenWhenNotChosen) {
    // 180 stars is the full count. Slot 2 gets them while slot 0 is the chosen one, so gold and
    // choice can be told apart.
    WriteSave({.chosen = 0}, [](Vellmar::SaveSlots& save) { save.slots[2] = Slot(180, 40); });
    BootToInteractiveMenu();
    TitleScreen& title = *Title();
    title.GoToSaveslots();
    EXPECT_TRUE(title.sparkles[2]->IsPlaying());
    EXPECT_FALSE(title.sparkles[0]->IsPlaying());
    EXPECT_TRUE(title.slot3Txt->enableVertexGradient);
    // The base colour is the same white as for the chosen slot; the gold comes from the gradient.
    EXPECT_EQ(title.slot3Txt->color, title.colorWhite);
    EXPECT_EQ(title.slot3Txt->colorGradient.top, title.goldGradient.top);
    EXPECT_EQ(title.slot1Txt->color, title.colorWhite); // the chosen one
    // Slot 1 is neither chosen nor full, so it keeps the blue. It is also empty, which is why it
    // has no delete button below.
    EXPECT_EQ(title.slot2Txt->color, title.colorBlue);
    EXPECT_FALSE(title.slot1Txt->enableVertexGradient);
    EXPECT_EQ(title.loadGameTxt->text, "Load game");
    EXPECT_TRUE(title.deleteButtons[0]->ActiveSelf());
    EXPECT_FALSE(title.deleteButtons[1]->ActiveSelf());
    EXPECT_TRUE(title.deleteButtons[2]->ActiveSelf());

    // Deleting it takes the gold away with the stars.
    title.AskToDeleteSaveslot(2);
    // DeleteSaveslot takes no slot number: it acts on the one named by the last accepted question.
    // The row has to be redrawn within the call, as no frame runs before the checks.
    title.DeleteSaveslot();
    EXPECT_FALSE(title.sparkles[2]->IsPlaying());
    EXPECT_FALSE(title.slot3Txt->enableVertexGradient);
    EXPECT_EQ(title.slot3Txt->text, "<size=60>Empty</size>");
}

TEST_F(MenuTest, DeletingTheChosenSlotLeavesNoSlotChosen) {
    WriteSave({.chosen = 1, .lastLevel = 14});
    BootToInteractiveMenu();
    TitleScreen& title = *Title();
    title.GoToSaveslots();
    ASSERT_TRUE(title.indicatorsIsSelected[1]->ActiveSelf());

    // A press on the confirm button without a question open deletes nothing.
    title.DeleteSaveslot();
    EXPECT_EQ(GameManager::CurrentSaveSlot(), 1);

    title.AskToDeleteSaveslot(1);
    title.AskToDeleteSaveslot(0); // one question at a time
    EXPECT_EQ(title.saveslotToDelete, 1);
    title.SelectSaveslot(0); // ignored while asking
    EXPECT_EQ(GameManager::CurrentSaveSlot(), 1);
    title.DeleteSaveslot();

    EXPECT_EQ(GameManager::CurrentSaveSlot(), -1);
    EXPECT_TRUE(GameManager::SaveSlots()[1].isEmpty);
    // With no slot chosen, the heading asks for a choice in place of offering to load a game.
    EXPECT_EQ(title.loadGameTxt->text, "Choose a save slot");
    for (const auto& marker : title.indicatorsIsSelected) {
        EXPECT_FALSE(marker->ActiveSelf());
    }
    EXPECT_FALSE(title.popupsAreYouSure[1]->ActiveSelf());
    EXPECT_FALSE(title.deleteButtons[1]->ActiveSelf());
    // The slots panel is open at this point, so the menu's own button may be hidden with its
    // panel. The Play and Continue texts are therefore also checked directly below.
    EXPECT_TRUE(Shown("PlayMobile") || !PanelShown(title.menuGroup));
    EXPECT_TRUE(title.playTxtMobile->ActiveSelf());
    EXPECT_FALSE(title.continueTxtMobile->ActiveSelf());

    // The deletion reached the file.
    GameManager::Reset();
    GameManager::LoadGame();
    EXPECT_EQ(GameManager::CurrentSaveSlot(), -1);
}

TEST_F(MenuTest, ChoosingASlotGoesOnToLevelSelect) {
    WriteSave({});
    BootToInteractiveMenu();
    TitleScreen& title = *Title();
    title.GoToLevelSelect(); // no slot yet: the slots come first
    EXPECT_EQ(title.ShownPanel(), TitleScreen::Panel::Saveslots);
    EXPECT_EQ(title.loadGameTxt->text, "Choose a save slot");
    // Choosing an empty slot starts a new game in it, makes it the current one and moves on to
    // level select in one step.
    title.SelectSaveslot(2);
    EXPECT_EQ(GameManager::CurrentSaveSlot(), 2);
    EXPECT_FALSE(GameManager::SaveSlots()[2].isEmpty);
    EXPECT_EQ(title.ShownPanel(), TitleScreen::Panel::Levelselect);
    EXPECT_TRUE(title.continueTxtMobile->ActiveSelf());
    EXPECT_TRUE(title.indicatorsIsSelected[2]->ActiveSelf());
    title.GoToMenu();
    // Start-up without a save leaves this button shut; once a slot is filled it must open without
    // a restart.
    EXPECT_TRUE(title.loadGameButtons[0]->interactable);
}

TEST_F(MenuTest, SwitchesFlipBetweenOnAndOffAndAreSaved) {
    WriteSave({});
    BootToMenu();
    TitleScreen& title = *Title();
    EXPECT_FALSE(title.musicOff->ActiveSelf());
    // Music is flipped once and sound twice, so the two end in different states and a mix-up
    // between them would show.
    title.HandleMusic();
    EXPECT_EQ(GameManager::MusicVolume(), 0.0f);
    EXPECT_TRUE(title.musicOff->ActiveSelf());
    title.HandleSound();
    EXPECT_EQ(GameManager::SoundVolume(), 0.0f);
    EXPECT_TRUE(title.soundOff->ActiveSelf());
    title.HandleSound();
    EXPECT_EQ(GameManager::SoundVolume(), 1.0f);
    EXPECT_FALSE(title.soundOff->ActiveSelf());
    // Reset drops the state in memory, so the muted music seen after LoadGame has to come from the
    // file.
    GameManager::Reset();
    GameManager::LoadGame();
    EXPECT_EQ(GameManager::MusicVolume(), 0.0f);
    EXPECT_EQ(GameManager::SoundVolume(), 1.0f);
}

TEST_F(MenuTest, LanguageCyclesAndRetranslatesTheScreen) {
    // Spanish is the last language in the cycle, so the very first press tests the wrap round to
    // English.
    WriteSave({.language = Vellmar::Language::Spanish});
    BootToMenu();
    TitleScreen& title = *Title();
    EXPECT_EQ(title.languageTxt->text, "Español");
    EXPECT_TRUE(title.footers[4]->ActiveSelf());
    EXPECT_EQ(title.playTxtMobile->GetComponent<Engine::UI::Text>()->text, "Jugar");

    title.HandleLanguage();
    EXPECT_EQ(GameManager::Language(), Vellmar::Language::English);
    EXPECT_EQ(title.languageTxt->text, "English");
    EXPECT_TRUE(title.footers[0]->ActiveSelf());
    EXPECT_FALSE(title.footers[4]->ActiveSelf());
    // A text that is already on screen must change with the press itself, as no frame or scene
    // reload comes between.
    EXPECT_EQ(title.playTxtMobile->GetComponent<Engine::UI::Text>()->text, "Play");

    const struct {
        Vellmar::Language language;
        const char* label;
        // The footer index follows the order of the cycle, starting with English at 0.
        int footer;
    } cycle[] = {{Vellmar::Language::Dutch, "Nederlands", 1},
                 {Vellmar::Language::French, "Français", 2},
                 {Vellmar::Language::German, "Deutsch", 3},
                 {Vellmar::Language::Spanish, "Español", 4},
                 {Vellmar::Language::English, "English", 0}};
    // Five presses go once round and end on English again, which is the language expected from the
    // file afterwards.
    for (const auto& step : cycle) {
        title.HandleLanguage();
        EXPECT_EQ(GameManager::Language(), step.language);
        EXPECT_EQ(title.languageTxt->text, step.label);
        // Looking at the five footers each time also catches an old one that was left showing.
        for (int f = 0; f < 5; ++f) {
            EXPECT_EQ(title.footers[static_cast<std::size_t>(f)]->ActiveSelf(), f == step.footer) << step.label;
        }
    }
    GameManager::Reset();
    GameManager::LoadGame();
    EXPECT_EQ(GameManager::Language(), Vellmar::Language::English);
}

TEST_F(MenuTest, GoToLevelOnTheJuniorPage) {
    WriteSave({.chosen = 0});
    BootToInteractiveMenu();
    TitleScreen& title = *Title();
    title.GoToLevelSelect();
    Grid().SetButtons(1);
    Settle();
    ASSERT_EQ(Grid().difficulty, 1);

    title.GoToLevel(3);
    // Button 3 on page 1 is level 1 * 12 + 3 = 15. GoToLevel takes the button, while GameManager
    // stores the number counted across the difficulties.
    EXPECT_EQ(GameManager::level, 15);
    EXPECT_EQ(GameManager::difficulty, 1);
    EXPECT_EQ(GameManager::LastLevelPlayed(), 15);
    EXPECT_EQ(title.scene, "Brenvik");
    EXPECT_TRUE(title.isBusy);
    // Level 15 is not the first of its difficulty, so no story screens come before it.
    EXPECT_FALSE(FlowTest::Story().isFading);
    title.GoToLevel(0); // busy: the scene is changing
    EXPECT_EQ(GameManager::level, 15);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Brenvik"; }));
    EXPECT_EQ(FlowTest::Overlay().lastLoadingScreen.transition, 1);
}

TEST_F(MenuTest, FirstLevelOfADifficultyOpensTheStoryScreens) {
    WriteSave({.chosen = 0});
    BootToInteractiveMenu();
    TitleScreen& title = *Title();
    title.GoToLevelSelect();
    Grid().SetButtons(1);
    Settle();
    title.GoToLevel(0);
    // Button 0 on page 1 is level 12, the first of the Junior difficulty, and that is what brings
    // up the story.
    EXPECT_EQ(GameManager::level, 12);
    EXPECT_TRUE(FlowTest::Story().isFading);
    EXPECT_TRUE(GameManager::transitionGameActive);
    // The story is only a stop on the way: the same game scene must still follow.
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Brenvik"; }));
}

TEST_F(MenuTest, LoadingTheShownDifficultyAgainTouchesNothing) {
    WriteSave({});
    BootToInteractiveMenu();
    const int loads = registry->LoadCount(EnvironmentKey(0));
    bool done = false;
    struct Probe : Engine::Behaviour {};
    // A routine has to run on a behaviour, and this empty one serves just for that.
    auto& probe = Engine::GameObject::Create("Probe").AddComponent<Probe>();
    // The title and the flag are passed as parameters because a coroutine keeps its own copies of
    // those. Captures would live in the lambda object, which is gone once this statement ends,
    // while the routine might still be waiting.
    probe.StartRoutine([](TitleScreen* title, bool* finished) -> Engine::Routine {
        co_await title->LoadAssets(0);
        *finished = true;
    }(Title(), &done));
    // No frame has run since the routine started, so the flag shows that LoadAssets finished at
    // once without waiting for anything.
    EXPECT_TRUE(done);
    EXPECT_FALSE(FlowTest::Watchdog().IsTimeoutRunning());
    EXPECT_FALSE(Title()->isBusy);
    EXPECT_EQ(registry->LoadCount(EnvironmentKey(0)), loads);
}

TEST_F(MenuTest, SlowSceneryKeepsTheMenuBusyOnceTheWatchdogFires) {
    WriteSave({.chosen = 0});
    BootToInteractiveMenu();
    // Twelve seconds is longer than the watchdog waits, so its timeout ends before the scenery
    // arrives.
    registry->SetArtificialDelay(EnvironmentKey(3), 12.0);
    Title()->GoToLevelSelect();
    Grid().SetButtons(3);
    runtime->RunFor(0.5);
    EXPECT_TRUE(Title()->isBusy);
    EXPECT_TRUE(FlowTest::Watchdog().IsTimeoutRunning());
    // A busy menu ignores the way back, so level select stays up while the scenery is on its way.
    Title()->GoToMenu();
    EXPECT_EQ(Title()->ShownPanel(), TitleScreen::Panel::Levelselect);
    // A handle is kept in place of a reference because the title scene gets replaced during this
    // test; the handle can be tested for whether its object still exists.
    const Engine::Handle<TitleScreen> waiting = Title();
    ASSERT_TRUE(RunUntil([] { return !FlowTest::Watchdog().IsTimeoutRunning(); }, 11.0));
    ASSERT_TRUE(waiting);
    // There is a gap between the end of the timeout and the change of scene. The menu has to stay
    // busy through it, or the press on the next line would start a level while the player is being
    // taken home.
    EXPECT_TRUE(waiting->isBusy);
    waiting->GoToLevel(2);
    EXPECT_EQ(GameManager::level, -1);
    // The watchdog takes the player home: a fresh title scene.
    ASSERT_TRUE(RunUntil([this] { return Builds(Vellmar::SceneLoader::titleScene) == 2 && Title() && Title()->canInteract; }));
    EXPECT_FALSE(Title()->isBusy);
}

TEST_F(MenuTest, EnvironmentsSwapOnlyOnceTheNewOneIsIn) {
    WriteSave({.chosen = 0});
    BootToInteractiveMenu();
    // The delay leaves a moment to look at the swap halfway: at 0.25 seconds the old scenery must
    // still stand, and at 0.75 seconds only the new one.
    registry->SetArtificialDelay(EnvironmentKey(1), 0.5);
    Title()->GoToLevelSelect();
    Grid().SetButtons(1);
    runtime->RunFor(0.25);
    EXPECT_NE(Engine::GameObject::Find(EnvironmentKey(0)), nullptr);
    EXPECT_EQ(Engine::GameObject::Find(EnvironmentKey(1)), nullptr);
    runtime->RunFor(0.5);
    EXPECT_EQ(Engine::GameObject::Find(EnvironmentKey(0)), nullptr);
    EXPECT_NE(Engine::GameObject::Find(EnvironmentKey(1)), nullptr);
    Grid().SetButtons(2);
    Settle();
    EXPECT_EQ(Engine::GameObject::Find(EnvironmentKey(1)), nullptr);
    EXPECT_NE(Engine::GameObject::Find(EnvironmentKey(2)), nullptr);
    // Leaving a difficulty must also give back its reference to the asset; a count above zero
    // would keep the scenery loaded after its object is gone.
    EXPECT_EQ(registry->ReferenceCount(EnvironmentKey(1)), 0);
}

// The parameter picks the input: true taps B on the pad, false taps Escape.
class BackTest : public MenuTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BackTest, EscapeOrThePadsBGoesBackOnePanel) {
    WriteSave({.chosen = 0});
    BootToInteractiveMenu();
    TitleScreen& title = *Title();
    auto escape = [this] {
        if (GetParam()) {
            Tap(Engine::GamepadButton::B);
        } else {
            Tap(Engine::Key::Escape);
        }
    };
    // Each press closes only the topmost layer. The open question goes first, then the web page,
    // and only a press with neither open leaves the slots for the menu.
    title.GoToSaveslots();
    title.AskToDeleteSaveslot(0);
    escape();
    EXPECT_FALSE(title.isAskingToDeleteSaveslot);
    EXPECT_EQ(title.ShownPanel(), TitleScreen::Panel::Saveslots);
    title.ShowTermsOfUse();
    escape();
    EXPECT_FALSE(Vellmar::WebView::current->IsOpen());
    EXPECT_EQ(title.ShownPanel(), TitleScreen::Panel::Saveslots);
    escape();
    EXPECT_EQ(title.ShownPanel(), TitleScreen::Panel::Menu);
}

// Bool() supplies false and true, so the same steps run once with the key and once with the pad.
INSTANTIATE_TEST_SUITE_P(KeyAndPad, BackTest, ::testing::Bool());

} // namespace
} // namespace MenuTest
