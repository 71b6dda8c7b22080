#pragma once

#include "engine/routines/Task.h"
#include "engine/scene/Behaviour.h"
#include "vellmar/state/GameManager.h"
#include "vellmar/state/PlayedPond.h"

#include <optional>
#include <string>

namespace Vellmar {

// The boot scene's start-up: the save file and the translations, then the title scene (or,
// for development and scripts, straight into a level).
class Init : public Engine::Behaviour {
public:
    static constexpr const char* saveUnreadableKey = "SaveUnreadable";
    static constexpr const char* saveLeftUntouchedKey = "SaveLeftUntouched";
    static constexpr const char* settingsUnreadableKey = "SettingsUnreadable";
    static constexpr const char* settingsLeftUntouchedKey = "SettingsLeftUntouched";
    static constexpr const char* settingsNotSavedKey = "SettingsNotSaved";
    static constexpr const char* pondsUnreadableKey = "PondsUnreadable";
    static constexpr const char* pondsNotSavedKey = "PondsNotSaved";

    // The banner's text for a save that failed.
    static const char* SaveFailureKey(GameManager::SaveFailure failure);

    // brenvik --level N: boot as usual, then start global level N as the title screen would.
    static void StartAtLevel(std::optional<int> level) { startLevel = level; }
    static std::optional<int> StartLevel() { return startLevel; }
    // brenvik --puzzle CODE, --daily [DATE]: boot as usual, then open that level.
    static void StartAtPond(std::optional<PlayedPond> pond) { startPond = std::move(pond); }
    // The link the game was started from names no level (a damaged code, a day that is not
    // one): the title says so with the text of key, and the page plays on.
    static void TellLinkRefused(std::string key) { linkRefusedKey = std::move(key); }

protected:
    void Start() override;

private:
    Engine::Routine Boot();
    // The overlay is still up with the splash: the story screens take over from it.
    Engine::Routine OpenLevel(int level);
    Engine::Routine OpenPond(PlayedPond pond);

    static inline std::optional<int> startLevel;
    static inline std::optional<PlayedPond> startPond;
    static inline std::string linkRefusedKey;
};

} // namespace Vellmar
