#pragma once

#include "vellmar/state/Language.h"

#include <optional>
#include <string>

namespace Vellmar {

// What the menus show and open for each interface language: the label of the language switch,
// the footer, the folders and page names of the website, and the web view's back button.
class LanguageTable {
public:
    LanguageTable() = delete;

    struct Entry {
        Vellmar::Language language;
        const char* label;
        int footer;
        const char* webFolder;
        const char* privacyPage;
        const char* termsPage;
        const char* backLabel;
    };

    // Nothing for a value outside the five languages.
    static std::optional<Entry> Find(Vellmar::Language language);
    // The entry of the language, or English's for a value outside the five (the web pages).
    static Entry FindOrEnglish(Vellmar::Language language);
    // English → Dutch → French → German → Spanish → English; nothing outside the five.
    static std::optional<Vellmar::Language> Next(Vellmar::Language language);
};

} // namespace Vellmar
