/*
 * Runs the title scene: it loads the scenery for a difficulty, shows one menu panel at a time,
 * manages save slots, settings and language, and sends the player off to a level or pond. StartUp
 * does the first setup as a routine and unlocks input at its end. From then on button handlers
 * change state in GameManager and refresh the texts that depend on it, mostly ending in ShowPanel.
 * The flags isBusy and canInteract gate the actions that leave a panel or start play, and
 * LateUpdate mirrors them onto the visible panel's buttons.
 */
#include "vellmar/menus/TitleScreen.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/SceneCamera.h"
#include "engine/routines/Routines.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "vellmar/audio/AudioManager.h"
#include "vellmar/flow/LoaderTimeout.h"
#include "vellmar/flow/LoadingScreen.h"
#include "vellmar/flow/TransitionGame.h"
#include "vellmar/localisation/Translations.h"
#include "vellmar/flow/LevelLauncher.h"
#include "vellmar/menus/CodeField.h"
#include "vellmar/menus/LanguageTable.h"
#include "vellmar/menus/LevelselectButtons.h"
#include "vellmar/menus/Translatable.h"
#include "vellmar/menus/WebView.h"
#include "vellmar/state/ClockText.h"
#include "vellmar/state/GameManager.h"
#include "vellmar/state/PondRecord.h"

#include <algorithm>
#include <cstddef>

namespace Vellmar {

namespace {

// Dividing a level by this gives its difficulty, and the remainder its place on the grid. With
// twelve to a difficulty, level 27 is difficulty 2, button 3.
constexpr int levelsPerDifficulty = GameManager::totalLevels / GameManager::totalDiff;
// Three stars for each level: the sum at which a slot gets its gold look.
constexpr int allStars = 3 * GameManager::totalLevels;

void ShowObject(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

template <class T>
T* ItemAt(const std::vector<Engine::Handle<T>>& list, int index) {
    // Out-of-range indices, -1 included, give null like an unset handle does, so callers can pass
    // a slot number unchecked and test the result.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        return nullptr;
    }
    return list[static_cast<std::size_t>(index)].Get();
}

void SetGroup(const Engine::Handle<Engine::UI::CanvasGroup>& group, bool shown) {
    if (!group) {
        return;
    }
    // A hidden panel turns transparent but its object is not deactivated. It must therefore also
    // stop taking input, or an unseen panel could catch presses meant for the shown one.
    group->alpha = shown ? 1.0f : 0.0f;
    group->blocksRaycasts = shown;
    group->interactable = shown;
}

std::string Sized(const std::string& value) { return "<size=60>" + value + "</size>"; }

} // namespace

int TitleScreen::StarSum(const LevelData& slot) {
    int sum = 0;
    for (const std::int32_t stars : slot.starsCollected) {
        // A negative entry counts as no stars and must not lower the sum: 3, -1, 2 gives 5.
        sum += stars < 0 ? 0 : stars;
    }
    return sum;
}

int TitleScreen::TotalSeconds(const LevelData& slot) {
    int sum = 0;
    for (const std::int32_t seconds : slot.timePlayed) {
        sum += seconds;
    }
    return sum;
}

std::string TitleScreen::TimeText(int seconds) { return ClockText(seconds); }

std::string TitleScreen::SlotDescription(const LevelData& slot, int levelsPlayed) {
    if (slot.isEmpty) {
        // As large as a used slot's figures: at 30 the word was lost on a phone's card.
        return "<size=60>" + Translations::GetStringValue("Empty") + "</size>";
    }
    // The 180 is written out here, while the gold look compares with allStars; a change to the
    // number of levels has to touch both.
    return Translations::GetStringValue("Stars") + "\n" + Sized(std::to_string(StarSum(slot)) + "/180") + "\n\n" +
           Translations::GetStringValue("Levels played") + "\n" + Sized(std::to_string(levelsPlayed)) + "\n\n" +
           Translations::GetStringValue("Time played") + "\n" + Sized(TimeText(TotalSeconds(slot)));
}

void TitleScreen::Awake() { current = this; }

void TitleScreen::Start() { StartRoutine(StartUp()); }

void TitleScreen::OnDestroy() {
    // The scenery was instantiated through these handles, so they are released here with the
    // screen that owns them.
    for (Engine::InstanceHandle* handle : {&backgroundHandle, &environmentHandle1, &environmentHandle2}) {
        if (handle->IsValid()) {
            handle->Release();
        }
    }
    // Cleared only while it still points here, so a title screen that has since taken the place
    // keeps it.
    if (current == this) {
        current.Reset();
    }
}

// The setup runs behind the loading or transition screen, which is hidden only after the scenery
// is in and the captions are set. Input is unlocked last.
Engine::Routine TitleScreen::StartUp() {
    if (AudioManager::current) {
        AudioManager::current->PlayMusicMenu();
    }
    CollectTranslatables();
    for (const Engine::Handle<Engine::GameObject>& popup : popupsAreYouSure) {
        ShowObject(popup, false);
    }
    SetLoadGameButtonsInteractable();

    const int chosen = GameManager::CurrentSaveSlot();
    // Back to the level select (from a won level, or one that could not be played): on the
    // difficulty of the level just left, its scenery behind it.
    const bool toLevelSelect = GameManager::returnToLevelSelect && chosen != -1;
    // With no slot chosen the first difficulty is used. Coming back from level 27 gives 27 / 12 =
    // 2, and a negative level is treated as level 0. Otherwise the slot's last played level
    // decides.
    const int difficulty = chosen == -1 ? 0
                           : toLevelSelect ? std::max(GameManager::level, 0) / levelsPerDifficulty
                                           : GameManager::LastLevelPlayed() / levelsPerDifficulty;
    // Whatever pond was played, none is in play on the title.
    GameManager::pondInPlay.reset();
    // Waits for the scenery, so the steps below run with it in place.
    co_await LoadAssets(difficulty);
    curDiff = difficulty;
    ShowCaptions(chosen != -1);
    ShowSlotMarkers(chosen);

    ShowSwitchMarkers();
    ShowDailyState();
    ShowLanguage(true);
    if (mainCam && mainCam->Camera().Aspect() < GameManager::smallScreenAspectZone) {
        mainCam->Camera().fieldOfView = narrowFieldOfView;
    }
    // The player arrives behind one of two covers, and the flag tells which one to lift. It is
    // cleared so that the next arrival is judged afresh.
    if (GameManager::transitionGameActive) {
        if (TransitionGame::current) {
            TransitionGame::current->Hide();
        }
        GameManager::transitionGameActive = false;
    } else if (LoadingScreen::current) {
        LoadingScreen::current->Hide();
    }
    ShowObject(menuStandalone, false);
    ShowObject(menuMobile, true);
    if (toLevelSelect) {
        // The request is used up here, so a later visit to the title opens on the menu unless it
        // is made again.
        GameManager::returnToLevelSelect = false;
        if (LevelselectButtons::current) {
            LevelselectButtons::current->SetButtons(difficulty);
        }
        ShowPanel(Panel::Levelselect);
    }
    // The menu has not gone through ShowPanel at this point, so it needs its focus set here. The
    // test leaves the focus alone if the player has meanwhile opened the settings, which work
    // during loading.
    if (shown == Panel::Menu) {
        Focus(menuFocus);
    }
    co_await UnlockInteraction();
}

Engine::Routine TitleScreen::UnlockInteraction() {
    // Presses in this first second are still refused by the handlers that check canInteract.
    co_await GameManager::waitFor1s;
    canInteract = true;
}

void TitleScreen::CollectTranslatables() {
    // Hidden texts too: a caption hidden now and shown after a language switch must not come
    // back in the old language.
    translatables.clear();
    Engine::Runtime* runtime = Engine::Runtime::Current();
    if (runtime == nullptr) {
        return;
    }
    // The kept scene is searched along with the active one, so texts living outside the title's
    // own scene change language too.
    for (Engine::Scene* loaded : {&runtime->Scenes().ActiveScene(), &runtime->Scenes().KeptScene()}) {
        for (Engine::GameObject* root : loaded->RootObjects()) {
            for (Translatable* translatable : root->GetComponentsInChildren<Translatable>(true)) {
                translatables.emplace_back(translatable);
            }
        }
    }
}

Engine::Task<void> TitleScreen::InstantiateInto(Engine::InstanceHandle& handle, const Engine::AssetReference& reference) {
    Engine::AssetRegistry* registry = Engine::AssetRegistry::Current();
    if (registry == nullptr) {
        co_return;
    }
    // The handle is stored before the wait, so the member already refers to the instance while it
    // is loading. The instance becomes a child of this object, at the origin and unrotated.
    handle = registry->InstantiateAsync(reference, Engine::Vector3::Zero(), Engine::Quaternion::Identity(), &Transform());
    co_await handle;
}

Engine::Task<void> TitleScreen::LoadAssets(int _dif) {
    // The scenery for this difficulty is already in or on its way, so neither the busy flag nor
    // the watchdog is touched.
    if (_dif == curDiff) {
        co_return;
    }
    curDiff = _dif;
    // Holds back the panels' actions until the load ends; the flag is cleared at the bottom of
    // this routine.
    isBusy = true;
    if (LoaderTimeout::current) {
        LoaderTimeout::current->StartTimeout();
    }
    if (!backgroundsLevelselect.empty()) {
        const BackgroundsLevelselect& scenery = backgroundsLevelselect.front();
        // The background is shared by the difficulties: it is loaded once and stays while the
        // environments change.
        if (!backgroundHandle.HoldsLiveInstance() && scenery.m_background.IsSet()) {
            co_await InstantiateInto(backgroundHandle, scenery.m_background);
        }
        const bool known = _dif >= 0 && static_cast<std::size_t>(_dif) < scenery.m_environments.size();
        if (known && scenery.m_environments[static_cast<std::size_t>(_dif)].IsSet()) {
            // Taken as a copy, so the wait below does not depend on the list entry staying where
            // it is.
            const Engine::AssetReference environment = scenery.m_environments[static_cast<std::size_t>(_dif)];
            // The new environment is in before the old one goes, so the pond never shows bare.
            if (!environmentHandle1.HoldsLiveInstance()) {
                // The two handles take turns. If difficulty 0 sits in the first, difficulty 2 is
                // loaded into the second and the first is released; the next change goes back to
                // the first.
                co_await InstantiateInto(environmentHandle1, environment);
                if (environmentHandle2.HoldsLiveInstance()) {
                    environmentHandle2.Release();
                }
            } else if (!environmentHandle2.HoldsLiveInstance()) {
                co_await InstantiateInto(environmentHandle2, environment);
                if (environmentHandle1.HoldsLiveInstance()) {
                    environmentHandle1.Release();
                }
            }
        }
    }
    // Once the watchdog has fired, its path takes the player away; the menu stays busy.
    if (!LoaderTimeout::current || LoaderTimeout::current->IsTimeoutRunning()) {
        if (LoaderTimeout::current) {
            LoaderTimeout::current->StopTimeout();
        }
        isBusy = false;
    }
}

// Sets all the groups on each call, so the panel shown before is closed without having to be
// known.
void TitleScreen::ShowPanel(Panel panel) {
    shown = panel;
    SetGroup(menuGroup, panel == Panel::Menu);
    SetGroup(settingsGroup, panel == Panel::Settings);
    SetGroup(saveslotsGroup, panel == Panel::Saveslots);
    SetGroup(levelselectGroup, panel == Panel::Levelselect);
    SetGroup(puzzleCodeGroup, panel == Panel::PuzzleCode);
    if (codeField) {
        // The code field listens only while its panel is open, so typing elsewhere does not reach
        // it.
        codeField->Listen(panel == Panel::PuzzleCode);
    }
    // Must follow the SetGroup calls: they make the shown panel interactable, and this takes it
    // back while the menu is busy or still locked.
    ShowReadiness();
    switch (panel) {
    case Panel::Menu:
        Focus(menuFocus);
        break;
    case Panel::Settings:
        Focus(settingsFocus);
        break;
    case Panel::Saveslots:
        Focus(saveslotsFocus);
        break;
    case Panel::Levelselect:
        break; // the grid focuses its last open level once it is filled
    case Panel::PuzzleCode:
        Focus(puzzleCodeFocus);
        break;
    }
}

void TitleScreen::ShowReadiness() {
    // The settings answer at any time; the other panels' buttons wait as their operations do.
    const bool ready = shown == Panel::Settings || (canInteract && !isBusy);
    // Only the shown panel is adjusted; the hidden ones were closed by SetGroup and have to stay
    // closed.
    const Engine::Handle<Engine::UI::CanvasGroup>* group = &menuGroup;
    switch (shown) {
    case Panel::Menu: group = &menuGroup; break;
    case Panel::Settings: group = &settingsGroup; break;
    case Panel::Saveslots: group = &saveslotsGroup; break;
    case Panel::Levelselect: group = &levelselectGroup; break;
    case Panel::PuzzleCode: group = &puzzleCodeGroup; break;
    }
    if (*group) {
        (*group)->interactable = ready;
    }
}

void TitleScreen::Focus(const Engine::Handle<Engine::GameObject>& object) {
    Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current();
    // Without a target the present selection stays as it is.
    if (events == nullptr || !object) {
        return;
    }
    events->SetSelectedGameObject(object.Get());
}

void TitleScreen::PlayClick() {
    if (AudioManager::current) {
        AudioManager::current->PlayButtonSound();
    }
}

// Loading makes sense only when some slot is filled. This is asked again on the way back to the
// menu, because slots may have been filled or deleted since.
void TitleScreen::SetLoadGameButtonsInteractable() {
    const bool any = GameManager::HasNonEmptySaveslots();
    for (const Engine::Handle<Engine::UI::Button>& button : loadGameButtons) {
        if (button) {
            button->interactable = any;
        }
    }
}

void TitleScreen::ShowSlotMarkers(int chosen) {
    for (std::size_t i = 0; i < indicatorsIsSelected.size(); ++i) {
        // A chosen value of -1 matches no index, so it hides all the markers.
        ShowObject(indicatorsIsSelected[i], static_cast<int>(i) == chosen);
    }
}

void TitleScreen::ShowCaptions(bool continuing) {
    ShowObject(playTxtStandalone, !continuing);
    ShowObject(playTxtMobile, !continuing);
    ShowObject(continueTxtStandalone, continuing);
    ShowObject(continueTxtMobile, continuing);
}

void TitleScreen::ShowSwitchMarkers() {
    // Compared with a threshold and not with zero, so a slider left just above silence can also
    // show the mark.
    ShowObject(soundOff, GameManager::SoundVolume() < switchOffBelow);
    ShowObject(musicOff, GameManager::MusicVolume() < switchOffBelow);
}

void TitleScreen::ShowLanguage(bool showFooter) {
    const std::optional<LanguageTable::Entry> entry = LanguageTable::Find(GameManager::Language());
    if (!entry) {
        return;
    }
    if (languageTxt) {
        languageTxt->text = entry->label;
    }
    // The start-up asks for the footer here; a language switch does not, because it also has to
    // hide the old footer and swaps the two itself.
    if (showFooter) {
        ShowObject(ItemAt(footers, entry->footer), true);
    }
}

Engine::UI::Text* TitleScreen::SlotText(int slot) const {
    switch (slot) {
    case 0:
        return slot1Txt.Get();
    case 1:
        return slot2Txt.Get();
    case 2:
        return slot3Txt.Get();
    default:
        return nullptr;
    }
}

// Rewrites the slot cards from the saved state. It has to run after each change of slot or slot
// contents, since the cards do not follow by themselves.
void TitleScreen::RefreshSlotTexts() {
    const int chosen = GameManager::CurrentSaveSlot();
    if (loadGameTxt) {
        loadGameTxt->text = Translations::GetStringValue(chosen == -1 ? "Select saveslot" : "Load game");
    }
    ShowSlotMarkers(chosen);
    const std::vector<LevelData>& slots = GameManager::SaveSlots();
    for (std::size_t index = 0; index < slots.size(); ++index) {
        const int i = static_cast<int>(index);
        const LevelData& slot = slots[index];
        if (Engine::GameObject* button = ItemAt(deleteButtons, i)) {
            button->SetActive(!slot.isEmpty);
        }
        Engine::UI::Text* text = SlotText(i);
        // A slot beyond the three cards has no text, and its sparkle is left alone too.
        if (text == nullptr) {
            continue;
        }
        text->text = SlotDescription(slot, GameManager::GetLevelsPlayed(i));
        Engine::ParticleSystem* sparkle = ItemAt(sparkles, i);
        if (StarSum(slot) == allStars) {
            // Started only when it is not already playing, so a refresh does not restart the
            // effect.
            if (sparkle != nullptr && !sparkle->IsPlaying()) {
                sparkle->Play();
            }
            text->color = colorWhite;
            text->colorGradient = goldGradient;
            text->enableVertexGradient = true;
            // Skips the ordinary colouring below, so a complete slot stays gold whether or not it
            // is the chosen one.
            continue;
        }
        // A slot that lost its stars (deleted) must not keep the gold look.
        if (sparkle != nullptr && sparkle->IsPlaying()) {
            sparkle->Stop();
        }
        text->enableVertexGradient = false;
        text->color = i == chosen ? colorWhite : colorBlue;
    }
}

void TitleScreen::GoToMenu() {
    // An open delete question has to be answered or cancelled first, or its popup would be left
    // waiting on a hidden panel.
    if (isBusy || !canInteract || isAskingToDeleteSaveslot) {
        return;
    }
    PlayClick();
    SetLoadGameButtonsInteractable();
    ShowPanel(Panel::Menu);
}

// Not gated like the other panels: the settings can be opened while scenery loads.
void TitleScreen::GoToSettings() {
    PlayClick();
    ShowPanel(Panel::Settings);
}

void TitleScreen::GoToSaveslots() {
    if (isBusy || !canInteract) {
        return;
    }
    // Refreshed before the panel appears, so outdated figures are not seen.
    RefreshSlotTexts();
    PlayClick();
    ShowPanel(Panel::Saveslots);
}

void TitleScreen::GoToLevelSelect() {
    if (isBusy || !canInteract) {
        return;
    }
    // The grid shows a slot's progress, so without a slot the player is sent to choose one. This
    // comes before the click, because GoToSaveslots plays its own.
    if (GameManager::CurrentSaveSlot() == -1) {
        GoToSaveslots();
        return;
    }
    PlayClick();
    if (LevelselectButtons::current) {
        // Opens on the difficulty last played: level 27 opens difficulty 2.
        LevelselectButtons::current->SetButtons(GameManager::LastLevelPlayed() / levelsPerDifficulty);
    }
    ShowPanel(Panel::Levelselect);
}

void TitleScreen::SelectSaveslot(int slot) {
    if (isAskingToDeleteSaveslot) {
        return;
    }
    PlayClick();
    // The slot is set first because the texts refreshed below and GoToLevelSelect all read it;
    // with -1 still in place the latter would lead back to the slots.
    GameManager::SetCurrentSaveSlot(slot);
    ShowCaptions(true);
    RefreshSlotTexts();
    GoToLevelSelect();
}

void TitleScreen::AskToDeleteSaveslot(int slot) {
    // A second request is dropped while one is open, so saveslotToDelete keeps naming the slot
    // whose popup the player sees.
    if (isAskingToDeleteSaveslot) {
        return;
    }
    isAskingToDeleteSaveslot = true;
    saveslotToDelete = slot;
    ShowObject(ItemAt(popupsAreYouSure, slot), true);
    if (Engine::GameObject* focus = ItemAt(popupFocus, slot)) {
        Focus(focus);
    }
}

// The slot number is left as it was; the flag alone says whether a deletion may go ahead.
void TitleScreen::CancelDeleteSaveslot() {
    isAskingToDeleteSaveslot = false;
    ShowObject(ItemAt(popupsAreYouSure, saveslotToDelete), false);
    Focus(saveslotsFocus);
}

void TitleScreen::DeleteSaveslot() {
    // Only the slot the player confirmed goes; a stray press must never wipe progress.
    if (!isAskingToDeleteSaveslot) {
        return;
    }
    PlayClick();
    GameManager::DeleteSaveSlot(saveslotToDelete);
    isAskingToDeleteSaveslot = false;
    // The current slot is read again after the deletion, in case the deleted one was in use, and
    // the captions switch between play and continue to match.
    ShowCaptions(GameManager::CurrentSaveSlot() != -1);
    RefreshSlotTexts();
    ShowObject(ItemAt(popupsAreYouSure, saveslotToDelete), false);
    Focus(saveslotsFocus);
}

void TitleScreen::HandleMusic() {
    // A plain switch between silence and full: 0.3 goes to 0, and the next press gives 1, not 0.3.
    GameManager::SetMusicVolume(GameManager::MusicVolume() > 0.0f ? 0.0f : 1.0f);
    if (AudioManager::current) {
        AudioManager::current->HandleMusicVolume();
    }
    PlayClick();
    ShowObject(musicOff, GameManager::MusicVolume() < switchOffBelow);
}

void TitleScreen::HandleSound() {
    // Same switch as for the music. The new volume is handed to the audio manager before the click
    // is played.
    GameManager::SetSoundVolume(GameManager::SoundVolume() > 0.0f ? 0.0f : 1.0f);
    if (AudioManager::current) {
        AudioManager::current->HandleSoundVolume();
    }
    PlayClick();
    ShowObject(soundOff, GameManager::SoundVolume() < switchOffBelow);
}

void TitleScreen::HandleLanguage() {
    PlayClick();
    // Looked up before the language changes, because its footer still has to be hidden afterwards.
    const std::optional<LanguageTable::Entry> old = LanguageTable::Find(GameManager::Language());
    if (const std::optional<Vellmar::Language> next = LanguageTable::Next(GameManager::Language())) {
        GameManager::SetLanguage(*next);
        ShowLanguage(false);
        // Hiding comes before showing, so if both languages use the same footer it ends up
        // visible.
        ShowObject(ItemAt(footers, old->footer), false);
        ShowObject(ItemAt(footers, LanguageTable::Find(*next)->footer), true);
    }
    // The table has to be in the new language before the texts below are asked to translate
    // themselves.
    Translations::SetLanguage(GameManager::Language());
    for (const Engine::Handle<Translatable>& translatable : translatables) {
        // A text destroyed since the list was collected has an empty handle and is passed over.
        if (translatable) {
            translatable->Translate();
        }
    }
    ShowDailyState();
    if (codeField) {
        codeField->SetValue(codeField->Value()); // the placeholder in the new language
    }
}

void TitleScreen::ShowPrivacyPolicy() { WebView::Open(WebView::PrivacyPolicy(GameManager::Language())); }

void TitleScreen::ShowTermsOfUse() { WebView::Open(WebView::TermsOfUse(GameManager::Language())); }

void TitleScreen::GoToWebsite() { WebView::Open(WebView::Website()); }

void TitleScreen::GoToLevel(int _level) {
    if (isBusy || !canInteract) {
        return;
    }
    // Not cleared again in this method, so a second press cannot start another level while this
    // one is on its way.
    isBusy = true;
    GameManager::pondInPlay.reset();
    const int shownDifficulty = LevelselectButtons::current ? LevelselectButtons::current->difficulty : 0;
    // _level is the place on the grid, and the shown difficulty supplies the rest: button 3 on
    // difficulty 2 is 3 + 12 * 2 = 27.
    GameManager::level = _level + levelsPerDifficulty * shownDifficulty;
    GameManager::SetLastLevelPlayed(GameManager::level);
    GameManager::difficulty = GameManager::GetDifficultyFromLevel();
    scene = GameManager::gameId;
    // Reads level, difficulty and scene, so all three have to be set before this call.
    GoToGameLevel();
    PlayClick();
    if (AudioManager::current) {
        AudioManager::current->PlayMusicMossbell(true);
    }
}

const char* TitleScreen::DailyStateKey() {
    switch (PondRecord::Current().StateOf(Brenvik::PondDate::Today())) {
    case PondRecord::DayState::Won:
        return "Daily won";
    case PondRecord::DayState::Played:
        return "Daily played";
    case PondRecord::DayState::New:
        break;
    }
    // A day not yet played leaves the switch and ends here.
    return "Daily new";
}

void TitleScreen::ShowDailyState() {
    if (dailyStateTxt) {
        dailyStateTxt->text = Translations::GetStringValue(DailyStateKey());
    }
}

void TitleScreen::GoToPuzzleCode() {
    if (isBusy || !canInteract) {
        return;
    }
    PlayClick();
    // Clears the refusal left by an earlier code, so the panel opens without an old error.
    if (codeError) {
        codeError->text.clear();
    }
    ShowPanel(Panel::PuzzleCode);
}

// Does not check the gates itself; its callers do so before they build the pond.
void TitleScreen::StartPond(PlayedPond pond) {
    isBusy = true;
    LevelLauncher::GoToPond(std::move(pond));
}

void TitleScreen::PlayCode() {
    if (isBusy || !canInteract || !codeField) {
        return;
    }
    PlayedPond::Read read = PlayedPond::FromCode(codeField->Value());
    // A refused code leaves isBusy unset and the panel open, so the player can correct it and try
    // again. The detailed reason goes to the log; the screen shows a general message.
    if (!read.pond) {
        Engine::Log::Warning("the puzzle code is refused: " + read.error);
        PlayClick();
        if (codeError) {
            codeError->text = Translations::GetStringValue("Code refused");
        }
        return;
    }
    StartPond(std::move(*read.pond));
}

void TitleScreen::PlayDaily() {
    if (isBusy || !canInteract) {
        return;
    }
    StartPond(PlayedPond::Daily(Brenvik::PondDate::Today()));
}

void TitleScreen::PlayMorePonds(int difficulty) {
    if (isBusy || !canInteract) {
        return;
    }
    // Continues one past the furthest pond recorded for the difficulty: after 4 comes 5.
    StartPond(PlayedPond::Endless(difficulty, PondRecord::Current().Furthest(difficulty) + 1));
}

void TitleScreen::GoToGameLevel() {
    // The first level of a difficulty (0, 12, 24 and so on) goes through the transition; the
    // others, such as 27 with remainder 3, go straight to the loading screen.
    if (GameManager::level % levelsPerDifficulty == 0) {
        if (TransitionGame::current) {
            TransitionGame::current->FadeIn(0, false, true);
        }
        return;
    }
    if (LoadingScreen::current) {
        LoadingScreen::current->Show(GameManager::difficulty, scene);
    }
}

void TitleScreen::QuitGame() {
    // In development mode the request is only logged and the program keeps running.
    if (Engine::Platform::DevelopmentMode()) {
        Engine::Log::Dev("Quit Game");
        return;
    }
    if (Engine::Runtime* runtime = Engine::Runtime::Current()) {
        runtime->Quit();
    }
}

// After the frame's routines, so the look drawn is what the next tap meets.
void TitleScreen::LateUpdate() { ShowReadiness(); }

void TitleScreen::Update() {
    Engine::InputSystem* input = Engine::InputSystem::Current();
    if (input != nullptr && input->Devices().BackPressedThisFrame()) {
        HandleBack();
    }
}

// One press closes one layer, from the top down: the web view, then the delete question, then the
// open panel. On the menu itself it does nothing.
void TitleScreen::HandleBack() {
    if (WebView::current && WebView::current->IsOpen()) {
        WebView::current->Close();
        return;
    }
    // Has to come before the panel test, because GoToMenu refuses while the question is open.
    if (isAskingToDeleteSaveslot) {
        CancelDeleteSaveslot();
        return;
    }
    if (shown != Panel::Menu) {
        GoToMenu();
    }
}

} // namespace Vellmar
