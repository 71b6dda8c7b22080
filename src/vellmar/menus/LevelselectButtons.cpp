/*
 * Fills the grid of level buttons for one difficulty and links the buttons for keyboard and
 * gamepad. OnEnable collects the parts of each button into parallel lists; SetButtons then starts
 * FillButtons, which may wait for assets before it sets pictures, locks and stars from the saved
 * progress. Its count of open levels, buttonToSelect, decides which button is selected and how
 * SetNavigation joins them. While isBusy is set, further requests are dropped.
 */
#include "vellmar/menus/LevelselectButtons.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vellmar/audio/AudioManager.h"
#include "vellmar/localisation/Translations.h"
#include "vellmar/menus/TitleScreen.h"
#include "vellmar/state/GameManager.h"

#include <string>

namespace Vellmar {

namespace {

template <class T>
Engine::Handle<T> ComponentOf(Engine::Transform& object) {
    return Engine::Handle<T>(object.GameObject().GetComponent<T>());
}

// A missing child gives an empty handle, which SetShown passes over.
Engine::Handle<Engine::GameObject> ChildOf(Engine::Transform& parent, std::size_t index) {
    if (index >= parent.ChildCount()) {
        return {};
    }
    return Engine::Handle<Engine::GameObject>(&parent.GetChild(index).GameObject());
}

void SetShown(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

} // namespace

const char* LevelselectButtons::DifficultyName(int _dif) {
    switch (_dif) {
    case 0:
        return "Starter";
    case 1:
        return "Junior";
    case 2:
        return "Expert";
    case 3:
        return "Master";
    // Any other number, negative ones included, counts as Wizard, as in PictureOf.
    default:
        return "Wizard";
    }
}

void LevelselectButtons::Awake() { current = this; }

void LevelselectButtons::OnDestroy() {
    // Another instance may have taken over in its Awake, and its registration must survive this
    // one's end.
    if (current == this) {
        current.Reset();
    }
}

void LevelselectButtons::OnEnable() { CollectButtons(); }

// Index i means the same button in every list, so a missing part is stored as an empty handle
// rather than skipped. The order of a button's children is fixed: number, lock, then the holder of
// the three star objects.
void LevelselectButtons::CollectButtons() {
    buttons.clear();
    buttonImgs.clear();
    levelTexts.clear();
    locks.clear();
    stars1.clear();
    stars2.clear();
    stars3.clear();
    Engine::Transform& parent = grid ? grid->Transform() : Transform();
    const std::size_t count = std::min<std::size_t>(buttonCount, parent.ChildCount());
    for (std::size_t i = 0; i < count; ++i) {
        Engine::Transform& button = parent.GetChild(i);
        buttons.push_back(ComponentOf<Engine::UI::Button>(button));
        buttonImgs.push_back(ComponentOf<Engine::UI::Image>(button));
        const Engine::Handle<Engine::GameObject> number = ChildOf(button, 0);
        levelTexts.emplace_back(number ? number->GetComponent<Engine::UI::Text>() : nullptr);
        locks.push_back(ChildOf(button, 1));
        const Engine::Handle<Engine::GameObject> holder = ChildOf(button, 2);
        stars1.push_back(holder ? ChildOf(holder->Transform(), 0) : Engine::Handle<Engine::GameObject>());
        stars2.push_back(holder ? ChildOf(holder->Transform(), 1) : Engine::Handle<Engine::GameObject>());
        stars3.push_back(holder ? ChildOf(holder->Transform(), 2) : Engine::Handle<Engine::GameObject>());
    }
}

std::shared_ptr<Engine::Texture> LevelselectButtons::PictureOf(int _dif) const {
    switch (_dif) {
    case 0:
        return btnStarter;
    case 1:
        return btnJunior;
    case 2:
        return btnExpert;
    case 3:
        return btnMaster;
    default:
        return btnWizard;
    }
}

// True when every level of the difficulty has at least one star; a locked level (-1) or an open
// one without stars (0) ends the search. Levels are numbered through all difficulties: with 20 in
// each, difficulty 2 would cover 40 to 59.
bool LevelselectButtons::AllWon(int _dif) {
    if (GameManager::CurrentSaveSlot() < 0) {
        return false;
    }
    const int levelsPerDifficulty = GameManager::totalLevels / GameManager::totalDiff;
    for (int i = 0; i < levelsPerDifficulty; ++i) {
        if (GameManager::GetStars(i + levelsPerDifficulty * _dif) < 1) {
            return false;
        }
    }
    return true;
}

void LevelselectButtons::SetButtons(int _dif) {
    // Tested before the audio is prepared, so a press during a fill has no effect at all.
    if (isBusy) {
        return;
    }
    if (AudioManager::current) {
        AudioManager::current->PrepareDifficulty(_dif);
    }
    StartRoutine(FillButtons(_dif));
}

Engine::Routine LevelselectButtons::FillButtons(int _dif) {
    if (isBusy) {
        co_return;
    }
    // Set before the wait below, so a second fill that starts meanwhile ends at the check above.
    // Each later path must reach the line that clears it, or the grid stops responding to tabs.
    isBusy = true;
    // The first fill, marked by isSetup, does not load assets here. This is the only wait in the
    // routine; everything after it runs in one go.
    if (!isSetup && titlescreen) {
        co_await titlescreen->LoadAssets(_dif);
    }
    difficulty = _dif;
    if (indicatorDifficulty) {
        // The heading speaks the language of the tabs under it.
        const std::string translated = Translations::GetStringValue(DifficultyName(_dif));
        // The lookup reports an unknown key with a fixed text, so that text is compared and the
        // untranslated name shown instead.
        indicatorDifficulty->text = translated == Translations::notFoundText ? DifficultyName(_dif) : translated;
    }
    for (const Engine::Handle<Engine::UI::Image>& tab : indicatorButtons) {
        if (tab) {
            tab->color = indicatorColorOff;
        }
    }
    if (_dif >= 0 && static_cast<std::size_t>(_dif) < indicatorButtons.size() && indicatorButtons[static_cast<std::size_t>(_dif)]) {
        indicatorButtons[static_cast<std::size_t>(_dif)]->color = indicatorColorOn;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SetShown(stars1[i], false);
        SetShown(stars2[i], false);
        SetShown(stars3[i], false);
    }

    // Goes up by one for each open level, so it ends as their number minus one. That is the index
    // of the last open level as long as the open ones come first: with levels 0 to 6 open it ends
    // at 6, and with none it stays -1.
    buttonToSelect = -1;
    const int levelsPerDifficulty = GameManager::totalLevels / GameManager::totalDiff;
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        const int i = static_cast<int>(index);
        if (buttonImgs[index]) {
            buttonImgs[index]->sprite = PictureOf(_dif);
            // A negative difficulty takes colour 4, to go with the Wizard picture that PictureOf
            // gives it.
            const int colour = _dif < 0 ? 4 : _dif;
            if (static_cast<std::size_t>(colour) < buttonColors.size()) {
                buttonImgs[index]->color = buttonColors[static_cast<std::size_t>(colour)];
            }
        }
        const int stars = GameManager::GetStars(i + levelsPerDifficulty * _dif);
        // -1 stands for locked, while 0 is an open level that shows no stars.
        const bool locked = stars == -1;
        if (levelTexts[index]) {
            levelTexts[index]->GameObject().SetActive(!locked);
            levelTexts[index]->text = std::to_string(i + 1);
        }
        SetShown(locks[index], locked);
        if (buttons[index]) {
            buttons[index]->interactable = !locked;
        }
        if (locked) {
            continue;
        }
        ++buttonToSelect;
        // The three objects are alternatives, not single stars to add up: a level with two stars
        // shows only the second.
        SetShown(stars1[index], stars == 1);
        SetShown(stars2[index], stars == 2);
        SetShown(stars3[index], stars == 3);
    }

    const bool allWon = AllWon(_dif);
    if (morePonds) {
        morePonds->GameObject().SetActive(allWon);
        // The arguments are up, down, left and right: down leads to the first level and left back
        // to the last tab.
        morePonds->navigation.SetExplicit(nullptr, buttons.empty() ? nullptr : buttons.front().Get(), lastTab.Get(), nullptr);
    }
    if (lastTab) {
        // Linked only while the button is shown, so moving right from the tab cannot land on a
        // hidden one.
        lastTab->navigation.selectOnRight = allWon ? morePonds.Get() : nullptr;
    }

    if (isSetup) {
        isSetup = false; // the title screen's own arrival sounds for the first fill
    } else if (AudioManager::current) {
        AudioManager::current->PlayButtonSound();
    }
    isBusy = false;
    if (buttonToSelect >= 0 && static_cast<std::size_t>(buttonToSelect) < buttons.size() && buttons[static_cast<std::size_t>(buttonToSelect)]) {
        buttons[static_cast<std::size_t>(buttonToSelect)]->Select();
    }
    // Has to follow the loop above, since the links depend on the final buttonToSelect.
    SetNavigation();
}

// Joins the buttons as two rows of the given number of columns, with b as the last open level.
// With 5 columns and b = 6, button 1 leads down to 6, but button 2 goes to the Starter tab because
// 7 is still locked.
void LevelselectButtons::SetNavigation() {
    const int b = buttonToSelect;
    const int count = static_cast<int>(buttons.size());
    auto at = [this, count](int i) -> Engine::UI::Button* {
        return i >= 0 && i < count ? buttons[static_cast<std::size_t>(i)].Get() : nullptr;
    };
    for (int i = 0; i < count; ++i) {
        Engine::UI::Button* button = at(i);
        if (button == nullptr) {
            continue;
        }
        Engine::UI::Button* up = i >= columns ? at(i - columns) : nullptr;
        // The second row always leads down to the tabs, as does a first-row button with no open
        // level beneath it.
        Engine::UI::Button* down = i < columns && i + columns <= b ? at(i + columns) : btnDifStarter.Get();
        // Row ends are not joined: the first button of a row has no left neighbour and the last no
        // right one. Beyond b both are empty, and b itself has none to its right.
        Engine::UI::Button* left = i == 0 || i == columns || i > b ? nullptr : at(i - 1);
        Engine::UI::Button* right = i == columns - 1 || i == 2 * columns - 1 || i > b - 1 ? nullptr : at(i + 1);
        button->navigation.SetExplicit(up, down, left, right);
    }
}

} // namespace Vellmar
