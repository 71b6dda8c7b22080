/*
 * Maps stored numbers and device languages onto the supported languages, with the switch in
 * LanguageName deciding which numbers count.
 */
#include "vellmar/state/Language.h"

namespace Vellmar {

std::string_view LanguageName(Language language) {
    switch (language) {
    case Language::Dutch:
        return "Dutch";
    case Language::English:
        return "English";
    case Language::French:
        return "French";
    case Language::German:
        return "German";
    case Language::Spanish:
        return "Spanish";
    }
    // Reached by a value that was cast from a number without an enumerator.
    return {};
}

std::optional<Language> LanguageFromNumber(int number) {
    // The cast accepts any int, so validity is tested through the name: 11 has none and gives
    // nullopt, 14 gives French.
    const auto language = static_cast<Language>(number);
    if (LanguageName(language).empty()) {
        return std::nullopt;
    }
    return language;
}

Language LanguageForDevice(Engine::SystemLanguage device) {
    switch (device) {
    case Engine::SystemLanguage::Dutch:
        return Language::Dutch;
    case Engine::SystemLanguage::French:
        return Language::French;
    case Engine::SystemLanguage::German:
        return Language::German;
    case Engine::SystemLanguage::Spanish:
        return Language::Spanish;
    default:
        return Language::English;
    }
}

} // namespace Vellmar
