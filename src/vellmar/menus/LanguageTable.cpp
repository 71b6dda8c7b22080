/*
 * Holds one fixed row of menu texts and page names per interface language and searches it by
 * language. The position of a row matters as well: Next walks the rows in order, and FindOrEnglish
 * falls back on the first.
 */
#include "vellmar/menus/LanguageTable.h"

#include <array>

namespace Vellmar {

namespace {

// In the order of the language switch's cycle.
constexpr std::array<LanguageTable::Entry, 5> entries{{
    {Language::English, "English", 0, "/en/", "privacy-policy", "terms-and-conditions", "Back to Brenvik"},
    {Language::Dutch, "Nederlands", 1, "/nl/", "privacybeleid", "voorwaarden", "Terug naar Brenvik"},
    {Language::French, "Français", 2, "/fr/", "politique-de-confidentialite", "termes-et-conditions", "Retour à Brenvik"},
    {Language::German, "Deutsch", 3, "/de/", "datenschutz-bestimmungen", "geschaftsbedingungen", "Zurück zu Brenvik"},
    {Language::Spanish, "Español", 4, "/es/", "politica-de-privacidad", "terminos-y-condiciones", "Volver a Brenvik"},
}};

} // namespace

std::optional<LanguageTable::Entry> LanguageTable::Find(Vellmar::Language language) {
    for (const Entry& entry : entries) {
        if (entry.language == language) {
            return entry;
        }
    }
    return std::nullopt;
}

LanguageTable::Entry LanguageTable::FindOrEnglish(Vellmar::Language language) {
    // Relies on English staying the first row.
    return Find(language).value_or(entries[0]);
}

std::optional<Vellmar::Language> LanguageTable::Next(Vellmar::Language language) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].language == language) {
            // The remainder wraps the cycle: Spanish at index 4 gives (4 + 1) % 5 = 0, which is
            // English.
            return entries[(i + 1) % entries.size()].language;
        }
    }
    return std::nullopt;
}

} // namespace Vellmar
