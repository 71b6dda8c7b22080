#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/math/Color.h"
#include "engine/routines/Task.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <vector>

namespace Engine {
class Texture;
namespace UI {
class Button;
class Image;
class Text;
} // namespace UI
} // namespace Engine

namespace Vellmar {

class TitleScreen;

// The level-select grid: two rows of six level buttons for one difficulty, filled from the
// chosen slot (numbers, locks, stars, the difficulty's button picture), with the difficulty
// tabs above it and keyboard navigation between the buttons.
//
// The grid object holds the twelve buttons as children 0 to 11 in reading order; each button
// holds its number text (child 0), its lock (child 1) and a holder of the one-, two- and
// three-star pictures (child 2).
class LevelselectButtons : public Engine::Behaviour {
public:
    static constexpr int columns = 6;
    static constexpr int buttonCount = 12;

    static inline Engine::Handle<LevelselectButtons> current;

    Engine::Handle<Engine::UI::Text> indicatorDifficulty;
    // The picture of a level button per difficulty; a picture may stay empty (the colour below
    // is used then).
    std::shared_ptr<Engine::Texture> btnStarter;
    std::shared_ptr<Engine::Texture> btnJunior;
    std::shared_ptr<Engine::Texture> btnExpert;
    std::shared_ptr<Engine::Texture> btnMaster;
    std::shared_ptr<Engine::Texture> btnWizard;
    // The level buttons' fill per difficulty, for grids drawn without pictures.
    std::vector<Engine::Color> buttonColors;
    Engine::Handle<Engine::UI::Button> btnDifStarter;
    // The generated ponds after a difficulty's twelve levels: shown once all twelve are won,
    // reached from the last tab by the keys and the pad.
    Engine::Handle<Engine::UI::Button> morePonds;
    Engine::Handle<Engine::UI::Button> lastTab;
    std::vector<Engine::Handle<Engine::UI::Image>> indicatorButtons;
    Engine::Color indicatorColorOn = Engine::Color::White();
    Engine::Color indicatorColorOff{1.0f, 1.0f, 1.0f, 0.45f};
    Engine::Handle<TitleScreen> titlescreen;
    // The object whose children are the twelve buttons; this object when not set.
    Engine::Handle<Engine::GameObject> grid;
    int difficulty = 0;
    std::vector<Engine::Handle<Engine::UI::Button>> buttons;
    std::vector<Engine::Handle<Engine::UI::Image>> buttonImgs;
    std::vector<Engine::Handle<Engine::UI::Text>> levelTexts;
    std::vector<Engine::Handle<Engine::GameObject>> locks;
    std::vector<Engine::Handle<Engine::GameObject>> stars1;
    std::vector<Engine::Handle<Engine::GameObject>> stars2;
    std::vector<Engine::Handle<Engine::GameObject>> stars3;
    bool isBusy = false;
    bool isSetup = true;
    int buttonToSelect = -1;

    // "Starter", "Junior", "Expert", "Master", and "Wizard" for anything else.
    static const char* DifficultyName(int _dif);
    // Every level of the difficulty won in the current slot.
    static bool AllWon(int _dif);

    // Fills the grid for a difficulty; dropped while a fill runs.
    void SetButtons(int _dif);
    Engine::Routine FillButtons(int _dif);
    // Reads the twelve buttons and their parts from the grid's children.
    void CollectButtons();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Engine::Texture> PictureOf(int _dif) const;
    void SetNavigation();
};

} // namespace Vellmar
