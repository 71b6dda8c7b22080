#include "TitleStage.h"

#include "brenvik/levelio/LevelJson.h"
#include "content/menus/MenuWidgets.h"
#include "content/menus/TitleCameraFit.h"
#include "engine/platform/NullPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "vellmar/menus/LevelselectButtons.h"
#include "vellmar/menus/TitleScreen.h"
#include "vellmar/menus/WebView.h"
#include "vellmar/flow/MessageManager.h"
#include "vellmar/localisation/Translations.h"

#include <set>
#include <string>

namespace TitleTest {
namespace {

using Vellmar::GameManager;
using Vellmar::TitleScreen;

// From a fresh data folder: the first slot, the Starter page, the first level behind its story
// (skipped after two taps), won, and by the win's menu button back to the level select, where
// the next level is open.
TEST(TitleFlow, FreshGameReachesTheFirstWinAndFindsTheNextLevelOpen) {
    TitleStage stage;
    stage.Boot();
    const std::string failure = stage.Play(R"(
expect scene Titlescreen
wait 1.5
click GoToLevelSelect
expect text LoadGameHeader "Choose a save slot"
click SelectSaveslot0
expect text DifficultyName "Starter"
click GoToLevel0
wait 3.5
click AddSkipClick
wait 0.2
click AddSkipClick
expect scene Brenvik
wait 3
taptile 0 0
rotate 0 0 cw
expect state won
click GoToMenu
expect scene Titlescreen
wait 1.5
expect text DifficultyName "Starter"
)");
    ASSERT_EQ(failure, "");
    ASSERT_TRUE(Vellmar::LevelselectButtons::current);
    Vellmar::LevelselectButtons& grid = *Vellmar::LevelselectButtons::current;
    EXPECT_EQ(GameManager::CurrentSaveSlot(), 0);
    const int stars = GameManager::GetStars(0);
    ASSERT_GE(stars, 1);
    EXPECT_TRUE(grid.buttons[1]->interactable);
    EXPECT_FALSE(grid.locks[1]->ActiveSelf());
    EXPECT_FALSE(grid.buttons[2]->interactable);
    EXPECT_EQ(grid.stars1[0]->ActiveSelf(), stars == 1);
    EXPECT_EQ(grid.stars2[0]->ActiveSelf(), stars == 2);
    EXPECT_EQ(grid.stars3[0]->ActiveSelf(), stars == 3);
    // The focus waits on the newest open level.
    EXPECT_EQ(grid.buttonToSelect, 1);
    EXPECT_EQ(stage.events.CurrentSelectedGameObject(), &grid.buttons[1]->GameObject());
}

// A level text the game refuses (a board over the size limit, a file over the size a level may
// have) is not left as an empty pond: the player is told in their language and comes back to
// the level select.
TEST(TitleFlow, ARefusedLevelIsToldAndLeadsBackToTheLevelSelect) {
    std::string tooManyTiles = R"({"LevelId":0,"MaxMoves":1,"Finish":{"x":1,"y":0},"Pawns":[)";
    for (int i = 0; i < 62; ++i) {
        tooManyTiles += std::string(i == 0 ? "" : ",") + R"({"GridPosition":{"x":)" + std::to_string(i) +
                        R"(,"y":0},"Type":)" + (i == 0 ? "1" : "0") + "}";
    }
    tooManyTiles += "]}";
    const std::string tooLarge = Brenvik::LevelJson::Write(Brenvik::LevelData{0, 1, {1, 0}, {{{0, 0}, Brenvik::PawnType::Dragonfly}, {{1, 0}, Brenvik::PawnType::Normal}}}) +
                                 std::string(Brenvik::LevelJson::maxTextBytes, ' ');
    const struct {
        const char* what;
        std::string text;
    } cases[] = {{"62 tiles", tooManyTiles}, {"a text over the limit", tooLarge}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TitleStage stage;
        Engine::Platform::SetDeviceLanguageOverride(Engine::SystemLanguage::German);
        stage.folder.Write("levels/level00.json", c.text);
        Engine::TextResources::SetRoots({stage.folder.Path(), BRENVIK_DATA_DIR, BRENVIK_BUILD_DATA_DIR});
        stage.Boot();
        ASSERT_EQ(stage.Play(R"(
expect scene Titlescreen
wait 1.5
click GoToLevelSelect
click SelectSaveslot0
click GoToLevel0
wait 3.5
click AddSkipClick
wait 0.2
click AddSkipClick
expect scene Brenvik
)"), "");
        bool told = false;
        for (int frame = 0; frame < 60 * 60 && !(told && stage.ActiveScene() == "Titlescreen"); ++frame) {
            stage.runtime.RunFrame();
            const Vellmar::MessageManager* banner = Vellmar::MessageManager::current.Get();
            told = told || (banner != nullptr && banner->isBusy && banner->message &&
                            banner->message->text == Vellmar::Translations::GetStringValue("LevelRefused"));
        }
        EXPECT_TRUE(told) << "the player is told";
        EXPECT_EQ(Vellmar::Translations::GetStringValue("LevelRefused").rfind("Dieses Level", 0), 0u);
        ASSERT_EQ(stage.ActiveScene(), "Titlescreen");
        ASSERT_EQ(stage.Play("wait 2\n"), "");
        ASSERT_TRUE(TitleScreen::current);
        const auto level = stage.queries.findButton("GoToLevel0");
        ASSERT_TRUE(level.has_value());
        EXPECT_TRUE(level->interactable) << "the grid takes input again: the level can be tried again or another chosen";
        EXPECT_EQ(TitleScreen::current->ShownPanel(), TitleScreen::Panel::Levelselect);
        EXPECT_FALSE(GameManager::returnToLevelSelect);
        EXPECT_TRUE(stage.log.Contains("a board has at most 61") || stage.log.Contains("a level is at most 65536"));
    }
}

TEST(TitleFlow, KeyboardMovesAlongTheMenusAndEscapeGoesBack) {
    TitleStage stage;
    stage.Boot();
    ASSERT_EQ(stage.Play("expect scene Titlescreen\nwait 1.5\n"), "");
    // The reference holds for the whole test because the keys below never leave the title scene.
    TitleScreen& title = *TitleScreen::current;
    ASSERT_EQ(stage.events.CurrentSelectedGameObject()->Name(), "GoToLevelSelect");
    // Play without a slot leads to the slots; right, then Enter chooses the second slot.
    ASSERT_EQ(stage.Play("key enter\nwait 0.2\nkey right\nwait 0.1\nkey enter\nwait 0.5\n"), "");
    // Slots count from 0, so one step right from the first slot gives 1.
    EXPECT_EQ(GameManager::CurrentSaveSlot(), 1);
    EXPECT_EQ(title.ShownPanel(), TitleScreen::Panel::Levelselect);
    EXPECT_EQ(stage.events.CurrentSelectedGameObject()->Name(), "GoToLevel0");
    // Down from the grid reaches the tabs, right walks them.
    ASSERT_EQ(stage.Play("key down\nwait 0.1\nkey right\nwait 0.1\nkey enter\nwait 0.5\n"), "");
    // Down landed on tab 0, right moved to tab 1 and Enter chose it, hence difficulty 1.
    EXPECT_EQ(Vellmar::LevelselectButtons::current->difficulty, 1);
    // The fill gave the focus back to the page's newest open level; down and down again
    // goes to the tabs and back into the grid.
    EXPECT_EQ(stage.events.CurrentSelectedGameObject()->Name(), "GoToLevel0");
    ASSERT_EQ(stage.Play("key down\nwait 0.1\n"), "");
    // Down enters the tabs at the first one even though page 1 is being shown.
    EXPECT_EQ(stage.events.CurrentSelectedGameObject()->Name(), "SetButtons0");
    ASSERT_EQ(stage.Play("key down\nwait 0.1\n"), "");
    EXPECT_EQ(stage.events.CurrentSelectedGameObject()->Name(), "GoToLevel0");
    ASSERT_EQ(stage.Play("key escape\nwait 0.3\n"), "");
    // Escape goes straight to the main menu, without stopping at the save slots, and the focus
    // returns to the button that led away from it.
    EXPECT_EQ(title.ShownPanel(), TitleScreen::Panel::Menu);
    EXPECT_EQ(stage.events.CurrentSelectedGameObject()->Name(), "GoToLevelSelect");
}

// The arrow keys reach every row of the settings card and its pill, in one column (upright)
// as in two (wide): down the first column, across, and up the second.
TEST(TitleFlow, ArrowKeysReachEverySetting) {
    const std::set<std::string> all = {"HandleMusic", "HandleSound",  "HandleLanguage", "ReducedMotion",
                                       "HighContrast", "HideTimer", "ScreenReader",   "GoToWebsite"};
    for (const Engine::Vector2 screen : {Engine::Vector2{1280.0f, 720.0f}, Engine::Vector2{1080.0f, 1920.0f}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
        TitleStage stage(screen);
        stage.Boot();
        ASSERT_EQ(stage.Play("expect scene Titlescreen\nwait 1.5\nclick GoToSettings\nwait 0.5\n"), "");
        std::set<std::string> reached;
        const auto walk = [&](const char* key) {
            for (std::size_t i = 0; i < all.size(); ++i) {
                reached.insert(stage.events.CurrentSelectedGameObject()->Name());
                ASSERT_EQ(stage.Play(std::string("key ") + key + "\nwait 0.1\n"), "");
            }
        };
        walk("down");
        walk("right");
        walk("up");
        EXPECT_EQ(reached, all);
    }
}

TEST(TitleFlow, PrivacyPageOpensInsideTheGameAndClosesWithItsButton) {
    TitleStage stage;
    stage.Boot();
    // One press of the language button turns English into Dutch, so the Dutch title expected below
    // proves that the page follows the chosen language.
    ASSERT_EQ(stage.Play("expect scene Titlescreen\nwait 1.5\nclick GoToSettings\nclick HandleLanguage\nclick GoToMenu\n"
                         "click ShowPrivacyPolicy\nwait 0.3\n"),
              "");
    ASSERT_TRUE(Vellmar::WebView::current);
    EXPECT_TRUE(Vellmar::WebView::current->IsOpen());
    EXPECT_EQ(Vellmar::WebView::current->Shown().title, "privacybeleid");
    // The script checks the title as drawn on screen, whereas the line above checked the page data
    // behind it.
    ASSERT_EQ(stage.Play("expect text Title \"privacybeleid\"\nclick CloseWebView\nwait 0.2\n"), "");
    EXPECT_FALSE(Vellmar::WebView::current->IsOpen());
}

// The title's track is heard; with the music switched off it is not, though it plays on.
TEST(TitleFlow, TheTitleTrackIsHeardUnlessTheMusicIsOff) {
    TitleStage stage;
    stage.Boot();
    ASSERT_EQ(stage.Play("expect scene Titlescreen\nwait 2\nexpect music playing\n"), "");
    const std::string off = stage.Play("click GoToSettings\nclick HandleMusic\nwait 1.5\nexpect music playing\n");
    EXPECT_NE(off.find("the music has been silent"), std::string::npos) << off;
}

// A device whose program can end itself shows Quit; a page in a browser, which cannot, shows
// no button that would do nothing.
TEST(TitleFlow, QuitIsShownOnlyWhereTheProgramCanEnd) {
    class Browser final : public Engine::PlatformBackend {
    public:
        std::string PreferencePath() override { return {}; }
        std::vector<std::string> PreferredLocales() override { return {}; }
        bool CanQuit() const override { return false; }
    };
    for (const bool canQuit : {true, false}) {
        if (!canQuit) {
            Engine::Platform::SetBackend(std::make_unique<Browser>());
        }
        {
            TitleStage stage;
            stage.Boot();
            ASSERT_EQ(stage.Play("expect scene Titlescreen\nwait 1.5\nclick GoToSettings\nclick GoToMenu\n"), "");
            EXPECT_EQ(stage.queries.findButton("QuitGame").has_value(), canQuit);
        }
        Engine::Platform::SetBackend(std::make_unique<Engine::NullPlatform>());
    }
}

// Every text of the title screen, in every language, fits its rectangle at its smallest size,
// and everything pressable is large enough for a thumb.
TEST(TitleLayout, EveryLanguageFitsAndButtonsSuitAFinger) {
    // The shapes are 4:3, 16:9, an extra wide 2.2:1 and an upright 9:16.
    for (const Engine::Vector2 screen : {Engine::Vector2{1440.0f, 1080.0f}, Engine::Vector2{1920.0f, 1080.0f},
                                         Engine::Vector2{2376.0f, 1080.0f}, Engine::Vector2{1080.0f, 1920.0f}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
        TitleStage stage(screen);
        ASSERT_FALSE(stage.fonts.Get(Engine::FontLibrary::Style::Display)->Empty()) << "the display font is missing";
        stage.Boot();
        ASSERT_EQ(stage.Play("expect scene Titlescreen\nwait 1.5\n"), "");
        // HandleLanguage at the end of the round moves on to the next language, so five rounds
        // cover the five languages.
        for (int language = 0; language < 5; ++language) {
            SCOPED_TRACE(std::string(Vellmar::LanguageName(GameManager::Language())));
            stage.runtime.RunFrames(2);
            Engine::GameObject* menus = Engine::GameObject::Find("TitleCanvas");
            ASSERT_NE(menus, nullptr);
            int checked = 0;
            for (Engine::UI::Text* text : menus->GetComponentsInChildren<Engine::UI::Text>(true)) {
                // A wrapping text can continue on another line, so its unwrapped width says
                // nothing about whether it fits.
                if (text->text.empty() || text->wrap) {
                    continue;
                }
                ++checked;
                const float width = text->Layout().Size().x;
                // A text that sizes itself is judged at its smallest size: with sizes 40 and 20
                // the factor is 0.5, and a preferred width of 300 counts as 150. Others must fit
                // unshrunk.
                const float shrink = text->autoSize ? text->minFontSize / text->fontSize : 1.0f;
                EXPECT_LE(text->PreferredSize().x * shrink, width + 0.5f)
                    << text->GameObject().Name() << " \"" << text->text << "\" under "
                    << text->Transform().Parent()->GameObject().Name();
            }
            // Keeps the test from passing because hardly any texts were found.
            EXPECT_GT(checked, 40);
            TitleScreen::current->HandleLanguage();
        }
        for (Engine::UI::Button* button : Engine::UI::Button::AllButtons()) {
            const Engine::Vector2 size = Engine::UI::RectTransform::Of(button->GameObject()).ScreenRect().Size();
            const float scale = Engine::GameObject::Find("TitleCanvas")->GetComponent<Engine::UI::Canvas>()->ScaleFactor();
            // Dividing by the canvas scale turns screen pixels into canvas units: 90 pixels at
            // scale 1.5 are 60 units. The shorter side decides, and half a unit is allowed for
            // rounding.
            EXPECT_GE(std::min(size.x, size.y) / scale, Content::MenuWidgets::minTouch - 0.5f) << button->GameObject().Name();
        }
    }
}

TEST(TitleCameraFit, WideWindowsKeepTheHeightUprightOnesTheWidth) {
    EXPECT_FLOAT_EQ(Content::TitleCameraFit::OrthographicSize(16.0f / 9.0f), Content::TitleCameraFit::halfHeight);
    EXPECT_FLOAT_EQ(Content::TitleCameraFit::OrthographicSize(2.2f), Content::TitleCameraFit::halfHeight);
    // The orthographic size is half the visible height, so multiplying it by the aspect ratio
    // gives half the visible width, which must equal the minimum on an upright screen.
    EXPECT_FLOAT_EQ(Content::TitleCameraFit::OrthographicSize(9.0f / 16.0f) * 9.0f / 16.0f, Content::TitleCameraFit::minHalfWidth);
}

} // namespace
} // namespace TitleTest

namespace TitleTest {
namespace {

// The settings' volume bars under a mouse and under a finger: a press sets the level where it
// lands, in tenths; a drag along the bar follows it to its end; a tap on the row's label or
// its switch state still switches.
class TitleVolumeBars : public testing::TestWithParam<bool> {};

TEST_P(TitleVolumeBars, APressSetsTheLevelADragFollowsAndTheLabelToggles) {
    TitleStage stage;
    Engine::DeviceFacts facts;
    facts.mobilePlatform = GetParam();
    facts.touchSupported = GetParam();
    facts.mousePresent = !GetParam();
    stage.input.Devices().SetFacts(facts);
    stage.Boot();
    ASSERT_EQ(stage.Play(R"(
expect scene Titlescreen
wait 1.5
click GoToSettings
wait 0.5
click MusicVolume
)"), "");
    EXPECT_FLOAT_EQ(GameManager::MusicVolume(), 0.5f) << "the middle of the bar";
    EXPECT_FLOAT_EQ(GameManager::SoundVolume(), 1.0f);
    const Engine::GameObject* row = Engine::GameObject::Find("SoundVolume");
    ASSERT_NE(row, nullptr);
    const Engine::Transform* bar = row->Transform().Find("VolumeTrack");
    ASSERT_NE(bar, nullptr);
    const Engine::UI::Rect rect = Engine::UI::RectTransform::FrameOf(bar->GameObject()).ScreenRect();
    const auto at = [&rect](float share) {
        return std::to_string(static_cast<int>(rect.x + share * rect.width)) + " " +
               std::to_string(static_cast<int>(rect.Center().y));
    };
    // A press near the left end, then a drag from a fifth of the way to beyond the right end.
    ASSERT_EQ(stage.Play("tap " + at(0.12f) + "\n"), "");
    EXPECT_FLOAT_EQ(GameManager::SoundVolume(), 0.1f);
    ASSERT_EQ(stage.Play("drag " + at(0.2f) + " " + at(0.7f) + " 10\n"), "");
    EXPECT_FLOAT_EQ(GameManager::SoundVolume(), 0.7f);
    ASSERT_EQ(stage.Play("drag " + at(0.7f) + " " + at(1.2f) + " 10\n"), "");
    EXPECT_FLOAT_EQ(GameManager::SoundVolume(), 1.0f);
    // The row's label (its word, at the left) and its switch state: off, and on again.
    const auto onPart = [](const char* name, float share) {
        const Engine::Transform* part = Engine::GameObject::Find("HandleMusic")->Transform().Find(name);
        const Engine::UI::Rect r = Engine::UI::RectTransform::FrameOf(part->GameObject()).ScreenRect();
        return std::to_string(static_cast<int>(r.x + share * r.width)) + " " + std::to_string(static_cast<int>(r.Center().y));
    };
    ASSERT_EQ(stage.Play("tap " + onPart("Label", 0.1f) + "\n"), "");
    EXPECT_FLOAT_EQ(GameManager::MusicVolume(), 0.0f);
    ASSERT_EQ(stage.Play("tap " + onPart("State", 0.5f) + "\n"), "");
    EXPECT_FLOAT_EQ(GameManager::MusicVolume(), 1.0f);
    // A script's click on the row presses it where a tap switches it.
    ASSERT_EQ(stage.Play("click HandleSound\n"), "");
    EXPECT_FLOAT_EQ(GameManager::SoundVolume(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, TitleVolumeBars, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Touch" : "Mouse"; });

} // namespace
} // namespace TitleTest

namespace TitleTest {
namespace {

// The title's Play is drawn before the screen takes taps: it looks so (greyed) until the
// moment a tap on it works, frame by frame.
TEST(TitleReadiness, PlayLooksReadyExactlyWhenTheScreenTakesTaps) {
    TitleStage stage;
    stage.Boot();
    ASSERT_EQ(stage.Play("expect scene Titlescreen\n"), "");
    bool sawWaiting = false;
    for (int frame = 0; frame < 180; ++frame) {
        stage.runtime.RunFrame();
        const Engine::GameObject* play = Engine::GameObject::Find("GoToLevelSelect");
        ASSERT_NE(play, nullptr);
        ASSERT_TRUE(TitleScreen::current);
        const bool takes = TitleScreen::current->canInteract && !TitleScreen::current->isBusy;
        sawWaiting = sawWaiting || !takes;
        EXPECT_EQ(play->GetComponent<Engine::UI::Button>()->IsInteractable(), takes) << "frame " << frame;
    }
    EXPECT_TRUE(sawWaiting);
    EXPECT_TRUE(TitleScreen::current->canInteract);
}

} // namespace
} // namespace TitleTest
