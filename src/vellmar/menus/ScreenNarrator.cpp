/*
 * Once per frame, late in the frame, this compares what the game shows with what was last told and
 * speaks the differences. The announcer's language and on/off state are settled first, then come
 * the screen name, the story text and the focused element. Describe turns an object into name,
 * role and value by trying the level grid, then a volume slider, then a switch, and finally a
 * plain button. The last told screen, story and focus are kept in members, which is what stops a
 * message from repeating while nothing changes.
 */
#include "vellmar/menus/ScreenNarrator.h"

#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/speech/Announcer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "vellmar/flow/TransitionGame.h"
#include "vellmar/hud/GameUI.h"
#include "vellmar/localisation/BoardWords.h"
#include "vellmar/localisation/Translations.h"
#include "vellmar/menus/ComfortSwitch.h"
#include "vellmar/menus/LevelselectButtons.h"
#include "vellmar/menus/TitleScreen.h"
#include "vellmar/menus/VolumeSlider.h"
#include "vellmar/state/ComfortSettings.h"
#include "vellmar/state/GameManager.h"

#include <cmath>

namespace Vellmar {

namespace {

std::string Say(const std::string& key) { return Translations::GetStringValue(key); }

BoardWords Words() { return BoardWords(Translations::GetStringValue); }

// A label as it is read: rich-text tags dropped, line breaks as spaces.
std::string Plain(const std::string& text) {
    // Everything from '<' to the next '>' is skipped, so "<size=60>12/180</size>" is read as
    // "12/180". A '<' that is not closed drops the rest of the text.
    std::string plain;
    bool inTag = false;
    for (const char c : text) {
        if (c == '<') {
            inTag = true;
        } else if (c == '>') {
            inTag = false;
        } else if (!inTag) {
            plain += c == '\n' ? ' ' : c;
        }
    }
    const std::size_t first = plain.find_first_not_of(' ');
    // A text of spaces alone has no first character and gives an empty string; past that test the
    // search from the end is certain to find one too.
    return first == std::string::npos ? std::string() : plain.substr(first, plain.find_last_not_of(' ') - first + 1);
}

// The shown texts on the element and under it, in order (only the first for a row whose state
// is said apart from its marks).
std::string Label(const Engine::GameObject& object, bool firstOnly) {
    // Texts that are empty once plain are passed over, so they leave no stray commas: "A", "", "B"
    // becomes "A, B".
    std::string label;
    for (const Engine::UI::Text* text : object.GetComponentsInChildren<Engine::UI::Text>()) {
        const std::string plain = Plain(text->text);
        if (plain.empty()) {
            continue;
        }
        if (firstOnly) {
            return plain;
        }
        label += (label.empty() ? "" : ", ") + plain;
    }
    return label;
}

const char* LanguageCode(Language language) {
    switch (language) {
    case Language::Dutch: return "nl";
    case Language::French: return "fr";
    case Language::German: return "de";
    case Language::Spanish: return "es";
    case Language::English: break;
    }
    // English, and a value outside the enum, end up here.
    return "en";
}

// Gives nothing when there is no grid or the object is not one of its buttons; Describe then goes
// on to the other kinds.
std::optional<ScreenNarrator::Description> LevelButton(const Engine::GameObject& object) {
    const LevelselectButtons* grid = LevelselectButtons::current.Get();
    if (grid == nullptr) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < grid->buttons.size(); ++i) {
        if (grid->buttons[i].Get() == nullptr || &grid->buttons[i]->GameObject() != &object) {
            continue;
        }
        const auto shown = [](const std::vector<Engine::Handle<Engine::GameObject>>& marks, std::size_t at) {
            // A list shorter than the button list counts as not shown, and so does a mark whose
            // parent is hidden.
            return at < marks.size() && marks[at] && marks[at]->ActiveInHierarchy();
        };
        const std::string number = i < grid->levelTexts.size() && grid->levelTexts[i] ? Plain(grid->levelTexts[i]->text) : "";
        std::string text = Say("Level") + " " + number + ", ";
        if (shown(grid->locks, i)) {
            text += Say("Locked");
        } else {
            // Tested from three down, so the highest picture showing decides the count; with none
            // showing, zero stars are said.
            const int stars = shown(grid->stars3, i) ? 3 : shown(grid->stars2, i) ? 2 : shown(grid->stars1, i) ? 1 : 0;
            text += Words().Format("Said stars", {std::to_string(stars)});
        }
        return ScreenNarrator::Description{text, "button"};
    }
    return std::nullopt;
}

} // namespace

ScreenNarrator::Description ScreenNarrator::Describe(const Engine::GameObject& object) {
    // Level buttons go first: the general label at the end would read their texts but say nothing
    // of the lock or the stars, which are pictures.
    if (std::optional<Description> level = LevelButton(object)) {
        return *level;
    }
    if (const auto* volume = object.GetComponent<VolumeSlider>()) {
        // The percentage is rounded to the nearest whole, so 0.666 is said as 67. Off is kept for
        // a volume of exactly zero or less; 0.004 is still said as 0 percent.
        const std::string state = volume->Volume() > 0.0f
            ? Words().Format("Said percent", {std::to_string(static_cast<int>(std::lround(volume->Volume() * 100.0f)))})
            : Say("Off");
        const std::string name = Label(object, true);
        const int percent = static_cast<int>(std::lround(volume->Volume() * 100.0f));
        return {name.empty() ? state : name + ", " + state, "slider", percent};
    }
    if (const auto* toggle = object.GetComponent<ComfortSwitch>()) {
        // Only the first text is taken as the name, because the state is added in words just below
        // and would otherwise be heard twice if the row also shows it.
        const std::string name = Label(object, true);
        const std::string state = Say(toggle->IsOn() ? "On" : "Off");
        return {name.empty() ? state : name + ", " + state, "switch", toggle->IsOn() ? 1 : 0};
    }
    return {Label(object, false), "button"};
}

void ScreenNarrator::Awake() { Engine::DontDestroyOnLoad(GameObject()); }

// Settings go first, so whatever is said later in the frame uses the current language and on/off
// choice. The screen's name goes before the focus, so a new screen is named before its selected
// element.
void ScreenNarrator::LateUpdate() {
    FollowSettings();
    TellScreen();
    TellStory();
    TellFocus();
}

void ScreenNarrator::FollowSettings() {
    Engine::Announcer* announcer = Engine::Announcer::Current();
    if (announcer == nullptr) {
        return;
    }
    announcer->SetLanguage(LanguageCode(GameManager::saveslots.language));
    Engine::InputSystem* input = Engine::InputSystem::Current();
    const Engine::Keyboard* keys = input != nullptr ? input->Devices().CurrentKeyboard() : nullptr;
    ComfortSettings& settings = ComfortSettings::Current();
    // The press is tested for this frame alone, so holding the keys down flips the setting once.
    if (keys != nullptr && keys->CtrlHeld() && keys->ShiftHeld() && keys->WasPressedThisFrame(switchKey)) {
        // What the player hears now is what the switch turns round, whoever turned it on.
        settings.screenReader = !announcer->Active();
        ComfortSettings::Save(ComfortSettings::Path(), settings);
        // Said with the announcements on either way, so the switch is heard both ways.
        announcer->SetEnabled(true);
        announcer->SetAssisted(false);
        announcer->Say(Say("ScreenReader") + ", " + Say(settings.screenReader ? "On" : "Off"),
                       Engine::Announcer::Urgency::Assertive);
    }
    // Applied on every frame. After a switch to off, this ends the brief enabling above, once the
    // message has been handed over.
    announcer->SetEnabled(settings.screenReader);
}

void ScreenNarrator::TellScreen() {
    const TitleScreen* title = TitleScreen::current.Get();
    const GameUI* hud = GameUI::current.Get();
    std::string now;
    // The settings popup is asked about first and wins over the title's panels. With neither
    // there, the name stays empty.
    if (hud != nullptr && hud->IsShowingSettingsPopup()) {
        now = Say("Paused");
    } else if (title != nullptr) {
        switch (title->ShownPanel()) {
        case TitleScreen::Panel::Menu: now = Say("Said title screen"); break;
        case TitleScreen::Panel::Settings: now = Say("Settings"); break;
        case TitleScreen::Panel::Saveslots: now = Say("Select saveslot"); break;
        case TitleScreen::Panel::Levelselect: now = Say("Choose a level"); break;
        case TitleScreen::Panel::PuzzleCode: now = Say("Puzzle code"); break;
        }
    }
    if (now == screen) {
        return;
    }
    // An empty name is stored as well, so closing a screen and opening it again has its name said
    // again.
    screen = now;
    if (Engine::Announcer* announcer = Engine::Announcer::Current(); announcer != nullptr && !now.empty()) {
        announcer->Say(now);
    }
}

void ScreenNarrator::TellStory() {
    const TransitionGame* transition = TransitionGame::current.Get();
    Engine::GameObject* screen = transition != nullptr ? transition->currentScreen.Get() : nullptr;
    if (screen == nullptr || !screen->ActiveInHierarchy() || screen == story.Get()) {
        return;
    }
    // The screen is remembered by object, so its story is told once and not on every frame it
    // stays up.
    story = screen;
    std::string heading;
    std::string body;
    for (const Engine::UI::Text* text : screen->GetComponentsInChildren<Engine::UI::Text>()) {
        const std::string& name = text->GameObject().Name();
        if (name == "StoryTitle") {
            heading = Plain(text->text);
        } else if (name == "StoryText") {
            body = Plain(text->text);
        }
    }
    // A screen without body text is not spoken, even if it has a heading.
    if (Engine::Announcer* announcer = Engine::Announcer::Current(); announcer != nullptr && !body.empty()) {
        announcer->Say(heading.empty() ? body : heading + ". " + body);
    }
}

void ScreenNarrator::TellFocus() {
    Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current();
    Engine::Announcer* announcer = Engine::Announcer::Current();
    Engine::GameObject* focused = events != nullptr ? events->CurrentSelectedGameObject() : nullptr;
    // Leaves the remembered focus untouched, so a short loss of selection does not make the same
    // element with the same words be said again.
    if (announcer == nullptr || focused == nullptr || !focused->ActiveInHierarchy()) {
        return;
    }
    // Said again whenever the words change: a slider stepped, a switch flipped, a slot filled.
    const Description description = Describe(*focused);
    if (focused == focus.Get() && description.text == focusText) {
        return;
    }
    focus = focused;
    focusText = description.text;
    announcer->Focus(description.text, description.role, description.value);
}

} // namespace Vellmar
