#pragma once

#include "engine/platform/SystemLanguage.h"

#include <optional>
#include <string_view>

namespace Vellmar {

// The interface language. The numbers are the engine's device-language numbers and are
// stored in the save file; the names also name the translation files.
enum class Language {
    Dutch = 9,
    English = 10,
    French = 14,
    German = 15,
    Spanish = 34,
};

// "Dutch", "English", ...; empty for a number that is no Language.
std::string_view LanguageName(Language language);
std::optional<Language> LanguageFromNumber(int number);
// The language a fresh game starts in: the device's when the game speaks it, else English.
Language LanguageForDevice(Engine::SystemLanguage device);

} // namespace Vellmar
