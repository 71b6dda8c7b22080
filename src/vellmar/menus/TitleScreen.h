#pragma once

#include "engine/assets/InstanceHandle.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/routines/Task.h"
#include "engine/scene/Behaviour.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SceneCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ColorGradient.h"
#include "engine/ui/Text.h"
#include "vellmar/menus/BackgroundsLevelselect.h"
#include "vellmar/state/LevelData.h"
#include "vellmar/state/PlayedPond.h"

#include <string>
#include <vector>

namespace Vellmar {

class CodeField;
class Translatable;

// The title scene: the pond with the scenery of one difficulty behind four panels (main menu,
// settings, save slots, level select). The player picks, creates and deletes save slots,
// switches music, sound and language, opens the web pages, and starts a level.
class TitleScreen : public Engine::Behaviour {
public:
    enum class Panel { Menu, Settings, Saveslots, Levelselect, PuzzleCode };

    static inline Engine::Handle<TitleScreen> current;

    Engine::Handle<Engine::UI::CanvasGroup> menuGroup;
    Engine::Handle<Engine::UI::CanvasGroup> settingsGroup;
    Engine::Handle<Engine::UI::CanvasGroup> saveslotsGroup;
    Engine::Handle<Engine::UI::CanvasGroup> levelselectGroup;
    Engine::Handle<Engine::UI::CanvasGroup> puzzleCodeGroup;
    std::vector<BackgroundsLevelselect> backgroundsLevelselect;
    // One per language: 0 English, 1 Dutch, 2 French, 3 German, 4 Spanish.
    std::vector<Engine::Handle<Engine::GameObject>> footers;
    std::vector<Engine::Handle<Engine::GameObject>> deleteButtons;
    std::vector<Engine::Handle<Engine::GameObject>> popupsAreYouSure;
    std::vector<Engine::Handle<Engine::GameObject>> indicatorsIsSelected;
    std::vector<Engine::Handle<Engine::UI::Button>> loadGameButtons;
    Engine::InstanceHandle backgroundHandle;
    Engine::InstanceHandle environmentHandle1;
    Engine::InstanceHandle environmentHandle2;
    Engine::Handle<Engine::SceneCamera> mainCam;
    Engine::Handle<Engine::UI::Text> languageTxt;
    Engine::Handle<Engine::UI::Text> loadGameTxt;
    Engine::Handle<Engine::UI::Text> slot1Txt;
    Engine::Handle<Engine::UI::Text> slot2Txt;
    Engine::Handle<Engine::UI::Text> slot3Txt;
    Engine::Handle<Engine::GameObject> menuStandalone;
    Engine::Handle<Engine::GameObject> menuMobile;
    Engine::Handle<Engine::GameObject> soundOff;
    Engine::Handle<Engine::GameObject> musicOff;
    Engine::Handle<Engine::GameObject> playTxtStandalone;
    Engine::Handle<Engine::GameObject> playTxtMobile;
    Engine::Handle<Engine::GameObject> continueTxtStandalone;
    Engine::Handle<Engine::GameObject> continueTxtMobile;
    Engine::Color colorBlue = Engine::Color::Hex(0x1D3D6B);
    Engine::Color colorWhite = Engine::Color::White();
    std::vector<Engine::Handle<Engine::ParticleSystem>> sparkles;
    Engine::UI::ColorGradient goldGradient{Engine::Color::Hex(0xFFE9A3), Engine::Color::Hex(0xE0A526)};
    std::string scene;
    bool isBusy = false;
    bool canInteract = false;
    bool isAskingToDeleteSaveslot = false;
    int curDiff = -1;
    int saveslotToDelete = 0;
    std::vector<Engine::Handle<Translatable>> translatables;

    // The buttons each panel gives the focus to when it is shown (keyboard and controller play).
    Engine::Handle<Engine::GameObject> menuFocus;
    Engine::Handle<Engine::GameObject> settingsFocus;
    Engine::Handle<Engine::GameObject> saveslotsFocus;
    Engine::Handle<Engine::GameObject> puzzleCodeFocus;
    // The puzzle code panel's field, and the line under it that says why a code was refused.
    Engine::Handle<CodeField> codeField;
    Engine::Handle<Engine::UI::Text> codeError;
    // Today's pond on the menu's Daily pond button: new, played or won.
    Engine::Handle<Engine::UI::Text> dailyStateTxt;
    // The focused button of each delete confirmation (its "no").
    std::vector<Engine::Handle<Engine::GameObject>> popupFocus;

    static constexpr float narrowFieldOfView = 21.0f;
    static constexpr float switchOffBelow = 0.1f;

    // "Stars\n<size=60>37/180</size>\n\n..." for a slot (translated headings).
    static std::string SlotDescription(const LevelData& slot, int levelsPlayed);
    // The star entries, a locked level counting 0.
    static int StarSum(const LevelData& slot);
    // Minutes (unbounded) and seconds, each at least two digits: 62:05.
    static std::string TimeText(int seconds);
    static int TotalSeconds(const LevelData& slot);

    void GoToMenu();
    void GoToSettings();
    void GoToSaveslots();
    void GoToLevelSelect();
    void SelectSaveslot(int slot);
    void AskToDeleteSaveslot(int slot);
    void CancelDeleteSaveslot();
    void DeleteSaveslot();
    void HandleMusic();
    void HandleSound();
    void HandleLanguage();
    void ShowPrivacyPolicy();
    void ShowTermsOfUse();
    void GoToWebsite();
    void GoToLevel(int _level);
    void GoToPuzzleCode();
    // The code in the field: its level, or the reason on the error line.
    void PlayCode();
    void PlayDaily();
    // The next endless pond of a difficulty, after the furthest one won.
    void PlayMorePonds(int difficulty);
    static const char* DailyStateKey();
    void QuitGame();
    Engine::Task<void> LoadAssets(int _dif);

    Panel ShownPanel() const { return shown; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Engine::Routine StartUp();
    Engine::Routine UnlockInteraction();
    void CollectTranslatables();
    void ShowPanel(Panel panel);
    // The panel on screen takes taps exactly when its buttons look it: greyed while the screen
    // is not ready (its first second, scenery loading, a level starting).
    void ShowReadiness();
    void RefreshSlotTexts();
    void ShowSlotMarkers(int chosen);
    void ShowCaptions(bool continuing);
    void ShowSwitchMarkers();
    void ShowDailyState();
    void StartPond(PlayedPond pond);
    void ShowLanguage(bool showFooter);
    void SetLoadGameButtonsInteractable();
    void GoToGameLevel();
    void PlayClick();
    void HandleBack();
    void Focus(const Engine::Handle<Engine::GameObject>& object);
    Engine::UI::Text* SlotText(int slot) const;
    Engine::Task<void> InstantiateInto(Engine::InstanceHandle& handle, const Engine::AssetReference& reference);

    Panel shown = Panel::Menu;
};

} // namespace Vellmar
